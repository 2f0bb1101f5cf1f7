/*
 * Converts between generic window and skylight codes and the pairs of table rows they name, finds
 * codes in the model's product libraries, and derives whole-window U and SHGC from a product's
 * glass and frame figures. A generic window code packs its glass and frame rows into one two-digit
 * number, while skylight codes list the five frame-row-2 codes before the five frame-row-1 codes.
 * The skylight matching functions make stored rows and codes agree, rebuilding the code from the
 * rows or, when the rows name no pair, taking the rows from a generic code. The completeness check
 * scans the window library already held in the model.
 */
#include "modeller/model/product_codes.h"

#include "modeller/model/model_error.h"
#include "modeller/model/product_libraries.h"

#include <cmath>
#include <cstdio>

namespace pelmora {

namespace {

constexpr double kHighFrameU = 5.0;      // W/m2K, frames above it count as metal
constexpr double kHighFrameFactor = 1.5; // -
constexpr double kLowFrameFactor = 1.22; // -
constexpr double kFrameGainFactor = 0.3; // share of the frame's absorbed gain passed inside
constexpr double kOutsideFilmU = 21.8;   // W/m2K, outside surface coefficient of the frame gain
// The error lists at most this many codes and counts the rest.
constexpr std::size_t kShownMissingCodes = 5;

std::string CodeWithNumber(const char* prefix, int nn) {
    char text[16];
    // NN always takes two digits, so a code is eleven characters, which fits the buffer.
    std::snprintf(text, sizeof text, "%s%02da", prefix, nn);
    return text;
}

} // namespace

std::optional<std::string> GenericWindowCode(int glassRow, int frameRow) {
    if (glassRow < 1 || glassRow > kGenericGlassRows || frameRow < 1 || frameRow > kGenericFrameRows)
        return std::nullopt;
    // Glass row 2 with frame row 3 gives NN (2 - 1) * 4 + 3 = 7, so the code is "GGG-05-007a".
    return CodeWithNumber("GGG-05-0", (glassRow - 1) * kGenericFrameRows + frameRow);
}

bool IsGenericWindowCode(std::string_view code) {
    return code.substr(0, 3) == "GGG";
}

std::optional<GenericWindowRows> RowsOfGenericWindowCode(std::string_view code) {
    if (!IsGenericWindowCode(code) || code.size() < 10) return std::nullopt;
    // Zero-based positions 8 and 9 are the NN digits of "GGG-05-0NNa".
    const char tens = code[8];
    const char units = code[9];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return std::nullopt;
    const int nn = (tens - '0') * 10 + (units - '0');
    if (nn < 1 || nn > kGenericWindowCodes) return std::nullopt;
    // This reverses the packing: NN 7 gives glass row 6 / 4 + 1 = 2 and frame row 6 % 4 + 1 = 3.
    return GenericWindowRows{(nn - 1) / kGenericFrameRows + 1, (nn - 1) % kGenericFrameRows + 1};
}

std::optional<std::string> GenericSkylightCode(int skylightRow, int frameRow) {
    if (skylightRow < 1 || skylightRow > kGenericSkylightRows) return std::nullopt;
    if (frameRow == 2) return CodeWithNumber("GEN-04-0", skylightRow);
    // Skylight row 3 with frame row 1 gives NN 5 + 3 = 8, so the code is "GEN-04-008a".
    if (frameRow == 1) return CodeWithNumber("GEN-04-0", kGenericSkylightRows + skylightRow);
    return std::nullopt;
}

std::optional<GenericSkylightRows> RowsOfGenericSkylightCode(std::string_view code) {
    // Every one of the ten valid pairs is regenerated and compared, so only an exact code match
    // counts.
    for (const int frame : {2, 1})
        for (int type = 1; type <= kGenericSkylightRows; ++type)
            if (GenericSkylightCode(type, frame) == code) return GenericSkylightRows{type, frame};
    return std::nullopt;
}

std::string SkylightCodeOfRows(int typeRow, int frameRow, const std::string& storedCode) {
    if (!storedCode.empty() && !RowsOfGenericSkylightCode(storedCode)) return storedCode; // a product
    // When the rows name no generic pair, the stored code is returned unchanged.
    return GenericSkylightCode(typeRow, frameRow).value_or(storedCode);
}

namespace {

void MatchRowsAndCode(std::int32_t& typeRow, std::int32_t& frameRow, std::string& code) {
    // When the rows are invalid, the code stays as stored and only the rows can change.
    if (!GenericSkylightCode(typeRow, frameRow)) {
        if (const auto rows = RowsOfGenericSkylightCode(code)) {
            typeRow = rows->Type;
            frameRow = rows->Frame;
        }
        return;
    }
    code = SkylightCodeOfRows(typeRow, frameRow, code);
}

} // namespace

void MatchSkylightCode(TSkylightRec& s) {
    MatchRowsAndCode(s.SkyProduct, s.SkyFrame, s.ProductCode);
}

void MatchSkylightCode(TLevelDefaultRec& d) {
    MatchRowsAndCode(d.DefSkyProduct, d.DefSkyFrame, d.DefSkyCode);
}

int WindowProductIndexOf(const HouseModel& model, std::string_view code) {
    // Entries count from 1, so 0 means no match, and an empty code is never searched for.
    if (code.empty()) return 0;
    for (int i = 1; i <= kMaxWindowProducts; ++i)
        if (model.WindowProducts(i).ProductCode == code) return i;
    return 0;
}

int SkylightProductIndexOf(const HouseModel& model, std::string_view code) {
    if (code.empty()) return 0;
    for (int i = 1; i <= kMaxSkylightProducts; ++i)
        if (model.SkylightProducts(i).ProductCode == code) return i;
    return 0;
}

WholeWindowFigures WholeWindowValues(const CustWinType& p) {
    WholeWindowFigures w;
    // For frame U 6, glass U 3 and glass fraction 0.8, the factor is 1.5 and the effective frame U
    // is 9, so U = 2.4 + 0.2 * 9 = 4.2.
    w.FrameFactor = p.FrameU > kHighFrameU ? kHighFrameFactor : kLowFrameFactor;
    w.FrameU = p.FrameU * w.FrameFactor;
    const double f = p.GlassFraction;
    w.U = p.GlassU * f + (1.0 - f) * w.FrameU;
    w.SHGC = p.GlassSHGC * f + w.FrameU * kFrameGainFactor * (1.0 - f) / kOutsideFilmU;
    return w;
}

bool HasThermalValues(const CustWinType& p) {
    return HasThermalValues(p.GlassU, p.FrameU, p.GlassFraction);
}

std::vector<std::string> MissingGenericWindowCodes(const HouseModel& model) {
    std::vector<std::string> missing;
    for (int g = 1; g <= kGenericGlassRows; ++g)
        for (int r = 1; r <= kGenericFrameRows; ++r) {
            // This always holds a value, because g and r stay within the ranges GenericWindowCode
            // accepts.
            const std::string code = *GenericWindowCode(g, r);
            if (WindowProductIndexOf(model, code) == 0) missing.push_back(code);
        }
    return missing;
}

void CheckGenericWindowCodes(const HouseModel& model) {
    const std::vector<std::string> missing = MissingGenericWindowCodes(model);
    if (missing.empty()) return;
    std::string codes;
    for (std::size_t i = 0; i < missing.size() && i < kShownMissingCodes; ++i)
        codes += (i == 0 ? "" : ", ") + missing[i];
    // With eight missing codes, five are named and " and 3 more" is appended.
    if (missing.size() > kShownMissingCodes)
        codes += " and " + std::to_string(missing.size() - kShownMissingCodes) + " more";
    throw ModelError("The window library " + std::string(kWindowLibraryFile) +
                     " holds no product for the generic window codes " + codes +
                     "; those glass and frame pairs cannot be chosen");
}

} // namespace pelmora
