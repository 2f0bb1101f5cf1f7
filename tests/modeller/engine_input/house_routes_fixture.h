// What the tests of the routes that set a house's shared spaces (the roof space over ceilings, the
// under-floor space under floors) share: a house read from a file with the card writer and the element
// editors over it, judged as the program judges every change, and ways to compare card and house files.
#pragma once

#include "modeller/editors/default_warning_form.h"
#include "modeller/editors/element_editor.h"
#include "modeller/model/defaults_changes.h"
#include "modeller/model/plan_selection.h"

#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/help_service.h"
#include "modeller/platform/print_service.h"
#include "modeller/platform/services.h"

#include "simulation_fixture.h"

#include <QString>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace house_routes {

// The single-level sample house of the built program folder.
std::filesystem::path SingleLevelSample();

// A house read from a file into the test's program folder, with the card writer's tables and the
// element editors over it, judged as the program judges every change.
struct House {
    // With `mirror` the program folder at `root` is first laid out from the built one.
    House(const std::filesystem::path& root, const std::filesystem::path& file, bool mirror);

    // The card file the simulate command would write now, without the day and the program folder.
    std::string Card();

    // Opens an editor of `Editor` on zone `zone` (0: the current level's default), lets `edit` change
    // it and presses OK; true when OK took the change.
    template <class Editor> bool Edit(int zone, const std::function<void(Editor&)>& edit) {
        model->DefaultsMode = zone == 0;
        model->CurrentLevel = 1;
        selection.CurrentZone = zone;
        Editor editor(*context);
        editor.FormShow();
        edit(editor);
        const bool ok = editor.OKSBClick();
        editor.FormClose();
        model->DefaultsMode = false;
        return ok;
    }

    // The default that an editor of the current level shows after `edit`, as the defaults warning
    // dialog takes it when the editor's "Change All" button is pressed.
    template <class Editor> pelmora::ShownDefaults Shown(const std::function<void(Editor&)>& edit) {
        model->DefaultsMode = true;
        model->CurrentLevel = 1;
        Editor editor(*context);
        editor.FormShow();
        edit(editor);
        const std::optional<pelmora::ShownDefaults> shown = editor.ShownDefaultValues();
        editor.FormClose();
        model->DefaultsMode = false;
        EXPECT_TRUE(shown);
        return shown ? *shown : pelmora::ShownDefaults{};
    }

    // The pre-simulation pass and the card file written into the program folder, as Simulate does.
    void Run();

    std::unique_ptr<pelmora::HouseModel> model;
    std::unique_ptr<simulation_test::CardFileWriter> cards;
    pelmora::PlanSelection selection;
    platform::ScriptedMessageService messages;
    std::unique_ptr<pelmora::EditorContext> context;
};

// The dialog "Change Element to Current Default" over a house, judged as the program judges every
// change, with the house's messages.
struct ChangeAllDialog {
    explicit ChangeAllDialog(House& house);

    // Opens the current level's default in an editor of `Editor`, lets `edit` change it, presses the
    // editor's "Change All" button and then the dialog's OK with its choices as they stand.  True when
    // the dialog stayed open (the change was refused or declined); it is then cancelled.
    template <class Editor> bool ChangeAll(const std::function<void(Editor&)>& edit) {
        house.model->DefaultsMode = true;
        house.model->CurrentLevel = 1;
        Editor editor(*house.context);
        editor.FormShow();
        edit(editor);
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            warning.OKSBClick();
            stayedOpen = warning.isVisible();
            if (stayedOpen) warning.CancelSBClick();
        });
        editor.ShowDefaultWarning = [&] { warning.ShowFor(editor); };
        editor.ChangeAllToDefaultSBClick();
        editor.FormClose();
        house.model->DefaultsMode = false;
        return stayedOpen;
    }

    House& house;
    platform::ScriptedFileDialogService files;
    platform::ScriptedHelpService help;
    platform::PdfPrintService printing{"/dev/null"};
    platform::Services services{house.messages, files, help, printing};
    pelmora::TDefaultWarningForm warning{*house.model, services};
};

// Every choice of the dialog "Change Element to Current Default", each with its words: "all of them,
// all levels, main properties", ...
struct NamedChoice {
    std::string name;
    pelmora::DefaultChangeChoice choice;
};
std::vector<NamedChoice> EveryChangeAllChoice();

// A text with every run of blanks made one blank, and none at its ends.
std::string Words(const std::string& text);
// The texts of message boxes, as they read.
std::vector<std::string> Texts(const std::vector<QString>& boxes);
// Where two card files first differ: the line number and both lines; empty when they are alike.
std::string FirstDifference(const std::string& card, const std::string& expected);
// The lines of a text, without their CR LF.
std::vector<std::string> Lines(const std::string& text);
// The numbers of the lines in which two texts of equally many lines differ.
std::vector<std::size_t> ChangedLines(const std::vector<std::string>& a, const std::vector<std::string>& b);
// Writes the lines with CR LF.
void WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

} // namespace house_routes
