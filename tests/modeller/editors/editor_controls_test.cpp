#include "modeller/editors/editor_controls.h"
#include "modeller/platform/message_service.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using pelmora::EditText;
using pelmora::FixedText;
using pelmora::NumberLimits;
using pelmora::PresetChoice;
using pelmora::RadioChoice;
using pelmora::TakeNumber;

TEST(EditorControls, AnEditBoxRunsItsHandlerOnlyWhenItsTextChanges) {
    EditText box;
    int changes = 0;
    box.OnChange([&] { ++changes; });
    box.SetText("2400");
    box.SetText("2400");
    EXPECT_EQ(changes, 1);
    box.Show("2700"); // a buffer shown from code is no typing
    EXPECT_EQ(changes, 1);
    box.SetText("2550");
    EXPECT_EQ(changes, 2);
}

TEST(EditorControls, SettingARadioGroupFromCodeRunsItsClickHandler) {
    PresetChoice presets({3000.0, 2700.0, 2550.0, 2400.0});
    std::vector<int> clicks;
    presets.OnClick([&] { clicks.push_back(presets.ItemIndex()); });
    presets.SelectValue(2550.0);
    presets.SelectValue(2550.0); // the selected item again: no click
    presets.SelectValue(2551.0); // no preset equals it: none selected
    presets.SetItemIndex(9);     // outside the group: none
    EXPECT_EQ(clicks, (std::vector<int>{2, -1}));
    RadioChoice beyond(4);
    EXPECT_EQ(beyond.ItemIndex(), -1);
}

// An editor's box judges a typed text by the shared rule: a refused text is told and the box shows
// again the text it held before.
TEST(EditorControls, ARefusedNumberIsToldAndTheBoxShowsItsTextAgain) {
    platform::ScriptedMessageService messages;
    EditText box;
    box.Show("1200");
    std::optional<double> taken;
    box.OnChange([&] { taken = TakeNumber(box, NumberLimits{0.0, 2100.0, true, false, " mm"}, messages); });
    for (const char* refused : {"2400", "1,8", "0"}) {
        box.SetText(refused);
        EXPECT_FALSE(taken) << refused;
        EXPECT_EQ(box.Text(), "1200") << refused;
    }
    EXPECT_EQ(messages.informations().size(), 3u);
    EXPECT_EQ(messages.beeps, 3);
    box.SetText("1800");
    EXPECT_EQ(taken, 1800.0);
    EXPECT_EQ(box.Text(), "1800");
    EXPECT_EQ(messages.informations().size(), 3u);
}

TEST(EditorControls, FixedTextRoundsHalvesOfTheExactValueToEven) {
    EXPECT_EQ(FixedText(0.125, 2), "0.12");
    EXPECT_EQ(FixedText(0.375, 2), "0.38");
    EXPECT_EQ(FixedText(2400.0, 0), "2400");
    EXPECT_EQ(FixedText(2.5, 0), "2");
    EXPECT_EQ(FixedText(1.05, 1), "1.1"); // 1.05 is stored a little above 1.05
    EXPECT_EQ(pelmora::FixedBoxText(10.0, 6, 2), " 10.00");
}

} // namespace
