/*
 * Builds an SQLite file of the construction material tables from text sources. makeSpecs fixes
 * each table's name and its ordered, typed fields. readTableSource checks a source file's header
 * line against one spec and returns the remaining lines as text rows. writeMaterialTables then
 * creates every table in spec order inside one transaction, converting each text field to its
 * column's type as it binds it. The rows go into a ".partial" file, which is renamed over the
 * target only after the commit.
 */
#include "data/construction/material_tables.h"

#include "common/text_values.h"
#include "data/construction/row_pictures.h"
#include "data/construction/source_tables.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace construction {

namespace {

namespace fs = std::filesystem;

// Keeps the order of the list, which becomes both the column order of CREATE TABLE and the order
// values are bound in.
std::vector<FieldSpec> fields(std::initializer_list<std::pair<const char*, FieldType>> list) {
    std::vector<FieldSpec> out;
    for (const auto& [name, type] : list) out.push_back({name, type});
    return out;
}

// One-letter aliases keep the long field lists below readable.
constexpr FieldType I = FieldType::Integer;
constexpr FieldType S = FieldType::Text;
constexpr FieldType F = FieldType::Real;
constexpr FieldType B = FieldType::Boolean;
constexpr FieldType P = FieldType::Picture;

// Table order here is the order writeMaterialTables creates tables in; field order is also the
// header order each source file must have.
std::vector<TableSpec> makeSpecs() {
    const auto wall = fields({{"Material Number", I},
                              {"Material Description", S},
                              {"Graphic", P},
                              {"TI", I},
                              {"M1", I},
                              {"D1", I},
                              {"R1", F},
                              {"V1", B},
                              {"M2", I},
                              {"D2", I},
                              {"R2", F},
                              {"V2", B},
                              {"M3", I},
                              {"D3", I},
                              {"R3", F},
                              {"AS", B},
                              {"AG", I}});
    // IntWallmaterial is the wall layout without its last field "AG", so it has 16 fields against
    // Wallmaterial's 17.
    auto intWall = wall;
    intWall.pop_back();
    // Shared by WallInsulation and InWallInsulation.
    const auto wallInsulation = fields({{"Insulation Number", I},
                                        {"Insulation Description", S},
                                        {"Graphic", P},
                                        {"ShowR", B},
                                        {"G0", I},
                                        {"G1", I},
                                        {"G2", I},
                                        {"AddR", F},
                                        {"Void", B}});
    // Shared by CeilingInsulation and RoofInsulation.
    const auto ceilingInsulation = fields({{"Insulation Number", I},
                                           {"Insulation Description", S},
                                           {"Graphic", P},
                                           {"ShowR", B},
                                           {"G0", I},
                                           {"G1", I},
                                           {"GR", I},
                                           {"AddR", F}});
    // The three leading fields. Windowglass, Windowframe, Skylight and SkyFrame use them alone,
    // and the other tables extend them through `with`.
    const auto picture = fields({{"Material Number", I}, {"Material Description", S}, {"Graphic", P}});
    // Takes the base by value, so each call appends to its own copy and `picture` keeps its three
    // fields for the next table.
    auto with = [](std::vector<FieldSpec> base,
                   std::initializer_list<std::pair<const char*, FieldType>> more) {
        for (const auto& f : fields(more)) base.push_back(f);
        return base;
    };
    return {
        {"Wallmaterial", wall},
        {"WallInsulation", wallInsulation},
        {"IntWallmaterial", intWall},
        {"InWallInsulation", wallInsulation},
        {"DoorMaterial",
         with(picture, {{"M1", I}, {"D1", I}, {"R1", F}, {"M2", I}, {"D2", I}, {"R2", F}, {"Offered", B}})},
        {"ExtFloormaterial", with(picture, {{"UF", B}, {"M1", I}, {"D1", I}, {"R1", F}, {"UB", B}})},
        {"ExtFloorInsulation", fields({{"Insulation Number", I},
                                       {"Insulation Description", S},
                                       {"Graphic", P},
                                       {"ShowR", B},
                                       {"G0", I},
                                       {"G1", I},
                                       {"GU", I},
                                       {"AddR", F}})},
        {"FloorCovering",
         with(picture,
              {{"M1", I}, {"D1", I}, {"R1", F}, {"A1", F}, {"M2", I}, {"D2", I}, {"R2", F}, {"A2", F}})},
        {"IntFloorMaterial",
         with(picture, {{"M1", I}, {"D1", I}, {"R1", F}, {"M2", I}, {"D2", I}, {"R2", F}, {"G", I}})},
        {"IntCeilInsulation", fields({{"Insulation Number", I},
                                      {"Insulation Description", S},
                                      {"Graphic", P},
                                      {"ShowR", B},
                                      {"G", I}})},
        {"Ceilingmaterial",
         with(picture,
              {{"L", I}, {"M1", I}, {"D1", I}, {"R1", F}, {"M2", I}, {"D2", I}, {"R2", F}, {"V", B}})},
        {"CeilingInsulation", ceilingInsulation},
        {"Roofmaterial", with(picture, {{"Gd", B}, {"M1", I}, {"D1", I}, {"R1", F}})},
        {"RoofInsulation", ceilingInsulation},
        {"Windowglass", picture},
        {"Windowframe", picture},
        {"Windowstyle", with(picture, {{"Opening", I}})},
        {"Windowfurnishing", with(picture, {{"AddR", F}, {"Trans", F}, {"Absorp", F}})},
        {"Windowshading", with(picture, {{"Schedule", B}, {"Shade", I}})},
        {"Skylight", picture},
        {"SkyFrame", picture},
    };
}

// Double quotes make names with spaces, such as "Material Number", usable as SQL identifiers.
std::string sqlName(const std::string& name) {
    return "\"" + name + "\"";
}

// Booleans share INTEGER with integers and are stored as 0 or 1 by bindValue.
const char* sqlType(FieldType type) {
    switch (type) {
    case FieldType::Integer:
    case FieldType::Boolean:
        return "INTEGER";
    case FieldType::Text:
        return "TEXT";
    case FieldType::Real:
        return "REAL";
    case FieldType::Picture:
        return "BLOB";
    }
    return "";
}

// Deleters let the unique_ptrs close the connection and finalise statements on every exit path,
// including throws.
struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinaliser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

class Database {
  public:
    // sqlite3_open can return a handle even when it fails, so db_ takes it before rc is checked;
    // the already-built member closes it when fail throws.
    explicit Database(const fs::path& file) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open(file.string().c_str(), &raw);
        db_.reset(raw);
        if (rc != SQLITE_OK) fail("cannot be created");
    }
    void execute(const std::string& sql) {
        char* message = nullptr;
        // SQLite's message is copied into a string before sqlite3_free releases it, then thrown.
        if (sqlite3_exec(db_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "";
            sqlite3_free(message);
            fail(text);
        }
    }
    std::unique_ptr<sqlite3_stmt, StatementFinaliser> prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        // Only the first statement of the text is compiled; the tail pointer is not asked for.
        if (sqlite3_prepare_v2(db_.get(), sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
            fail(sqlite3_errmsg(db_.get()));
        return std::unique_ptr<sqlite3_stmt, StatementFinaliser>(raw);
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("material tables database: " + what);
    }
    // SQLITE_DONE is accepted because stepping an INSERT ends with DONE, while the bind calls
    // return OK.
    void check(int rc) const {
        if (rc != SQLITE_OK && rc != SQLITE_DONE) fail(sqlite3_errmsg(db_.get()));
    }

  private:
    std::unique_ptr<sqlite3, DatabaseCloser> db_;
};

// Binds one text field at a 1-based index, converted to the column's type; `where` names the table
// and record in every error. Booleans must be exactly "true" or "false", so "True" fails.
// SQLITE_TRANSIENT makes SQLite copy text and blob data, so the local picture bytes may go once
// the call returns.
void bindValue(Database& db, sqlite3_stmt* s, int index, const FieldSpec& field, const std::string& text,
               const std::string& where) {
    const auto bad = [&](const char* what) {
        db.fail(where + ", field " + field.name + ": \"" + text + "\" " + what);
    };
    switch (field.type) {
    case FieldType::Integer: {
        const auto v = common::parseInteger(text);
        if (!v) bad("is not an integer");
        db.check(sqlite3_bind_int64(s, index, *v));
        return;
    }
    case FieldType::Boolean:
        if (text != "true" && text != "false") bad("is neither true nor false");
        db.check(sqlite3_bind_int(s, index, text == "true" ? 1 : 0));
        return;
    case FieldType::Real: {
        const auto v = common::parseReal(text);
        if (!v) bad("is not a number");
        db.check(sqlite3_bind_double(s, index, *v));
        return;
    }
    case FieldType::Text:
        db.check(sqlite3_bind_text(s, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return;
    case FieldType::Picture: {
        // The field's text is turned into a picture by rowPicture and stored as BMP bytes.
        const auto bytes = rowPicture(text).bmp();
        db.check(sqlite3_bind_blob(s, index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT));
        return;
    }
    }
}

// With three fields, the statements are CREATE TABLE "T" ("A" INTEGER, "B" TEXT, "C" BLOB) and
// INSERT INTO "T" VALUES (?, ?, ?). One prepared INSERT is reused for every row, and record
// numbers in messages count from 1.
void writeTable(Database& db, const TableSpec& spec, const TableRows& rows) {
    std::string create = "CREATE TABLE " + sqlName(spec.name) + " (";
    std::string insert = "INSERT INTO " + sqlName(spec.name) + " VALUES (";
    for (std::size_t i = 0; i < spec.fields.size(); ++i) {
        create += (i ? ", " : "") + sqlName(spec.fields[i].name) + " " + sqlType(spec.fields[i].type);
        insert += i ? ", ?" : "?";
    }
    db.execute(create + ")");
    auto statement = db.prepare(insert + ")");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string where = spec.name + " record " + std::to_string(r + 1);
        if (rows[r].size() != spec.fields.size()) db.fail(where + " has the wrong number of fields");
        // The reset lets the statement run again; the binds that follow replace every earlier
        // value.
        sqlite3_reset(statement.get());
        for (std::size_t i = 0; i < spec.fields.size(); ++i)
            bindValue(db, statement.get(), static_cast<int>(i + 1), spec.fields[i], rows[r][i], where);
        db.check(sqlite3_step(statement.get()));
    }
}

} // namespace

const std::vector<TableSpec>& materialTableSpecs() {
    // Built once on first call; the language makes this initialisation run only once.
    static const std::vector<TableSpec> specs = makeSpecs();
    return specs;
}

TableRows readTableSource(const TableSpec& spec, const fs::path& file) {
    // The first row of the source is the header; the rows after it are the data.
    SourceTable table = readSourceTable(file, spec.fields.size());
    if (table.rows.empty()) throw SourceError(file.string() + ": no header line");
    const SourceRow header = table.rows.front();
    // Header names must equal the spec's names in order, and a mismatch is reported against the
    // header row. A file with only a header yields no rows.
    for (std::size_t i = 0; i < spec.fields.size(); ++i)
        if (header.fields[i] != spec.fields[i].name)
            table.fail(header, "field " + std::to_string(i + 1) + " is \"" + header.fields[i] +
                                   "\", expected \"" + spec.fields[i].name + "\"");
    TableRows rows;
    for (std::size_t r = 1; r < table.rows.size(); ++r) rows.push_back(table.rows[r].fields);
    return rows;
}

void writeMaterialTables(const std::map<std::string, TableRows>& rows, const fs::path& file) {
    // Any leftover partial file is removed first; otherwise sqlite3_open would open the old
    // database and CREATE TABLE would fail on an existing table.
    const fs::path partial = file.string() + ".partial";
    fs::remove(partial);
    {
        Database db(partial);
        // With no rollback journal and one BEGIN/COMMIT, all inserts are a single transaction. A
        // failed build leaves only the partial file, which the next call removes.
        db.execute("PRAGMA journal_mode = OFF");
        db.execute("BEGIN");
        for (const TableSpec& spec : materialTableSpecs()) {
            const auto found = rows.find(spec.name);
            // Every spec needs an entry in `rows`; entries named by no spec are ignored.
            if (found == rows.end()) db.fail("no rows for table " + spec.name);
            writeTable(db, spec, found->second);
        }
        // The enclosing block closes the database before the rename, so the renamed file is
        // complete. On an exception the target file is left untouched.
        db.execute("COMMIT");
    }
    fs::rename(partial, file);
}

} // namespace construction
