#include "modeller/platform/controls.h"
#include "modeller/platform/message_service.h"

#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QEnterEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SpeedButton, TurnsFlatWhileThePointerIsOverIt) {
    platform::SpeedButton button("OK", "Close accepting changes");
    EXPECT_EQ(button.toolTip(), "Close accepting changes");
    EXPECT_FALSE(button.isFlat());
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.isFlat());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.isFlat());
}

// A speed button on its own dialog, shown with the pointer resting on it.
class HoveredSpeedButton : public testing::Test {
  protected:
    static constexpr QPoint kAway{700, 700}; // over no window
    void SetUp() override {
        window_.setGeometry(100, 100, 200, 100);
        button_->setGeometry(10, 10, 80, 30);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QCursor::setPos(over());
        QTRY_VERIFY(button_->isFlat());
    }
    void TearDown() override {
        QCursor::setPos(kAway);
        QCoreApplication::processEvents();
    }
    QPoint over() const { return button_->mapToGlobal(button_->rect().center()); }
    // Shows the dialog again with the pointer elsewhere.
    void showAgainAway() {
        QCursor::setPos(kAway);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        QCoreApplication::processEvents();
    }

    QDialog window_;
    platform::SpeedButton* button_ = new platform::SpeedButton("Open", "", &window_);
};

// The click's action holds the input in a modal dialog; the pointer may move on meanwhile, over a
// window that takes no events.  Once the action has returned the button is flat only if the pointer is
// over it.
TEST_F(HoveredSpeedButton, AfterAModalActionItIsFlatOnlyWhereThePointerIs) {
    const struct {
        const char* name;
        QRect modal;    // where the modal dialog stands
        bool moveAway;  // the pointer leaves while the modal dialog is up
        bool flatAfter; // the button's look once the action has returned
    } cases[] = {
        {"beside, pointer moves away", QRect(400, 100, 100, 100), true, false},
        {"beside, pointer stays", QRect(400, 100, 100, 100), false, true},
        {"over the button, pointer stays", QRect(80, 80, 150, 100), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QCursor::setPos(over());
        QTRY_VERIFY(button_->isFlat());
        const auto connection = QObject::connect(button_, &QToolButton::clicked, &window_, [&] {
            QDialog modal(&window_);
            modal.setGeometry(c.modal);
            QTimer::singleShot(0, &modal, [&] {
                if (c.moveAway) QCursor::setPos(kAway);
                QTimer::singleShot(50, &modal, &QDialog::accept);
            });
            modal.exec();
        });
        QTest::mouseClick(button_, Qt::LeftButton, {}, button_->rect().center());
        EXPECT_EQ(button_->isFlat(), c.flatAfter);
        QObject::disconnect(connection);
    }
}

// The dialog closes under the pointer, by the button's own click or by a key; the button had no leave
// event, and is raised when the dialog is shown again elsewhere from the pointer.
TEST_F(HoveredSpeedButton, IsRaisedWhenItsDialogIsShownAgain) {
    QObject::connect(button_, &QToolButton::clicked, &window_, &QDialog::accept);
    QTest::mouseClick(button_, Qt::LeftButton, {}, button_->rect().center());
    EXPECT_FALSE(button_->isFlat());
    showAgainAway();
    EXPECT_FALSE(button_->isFlat());

    QCursor::setPos(over());
    QTRY_VERIFY(button_->isFlat());
    QTest::keyClick(&window_, Qt::Key_Escape);
    ASSERT_FALSE(window_.isVisible());
    showAgainAway();
    EXPECT_FALSE(button_->isFlat());
}

TEST(SpeedButtonGroup, KeepsOneDownOrAllowsAllUp) {
    for (bool allowAllUp : {false, true}) {
        platform::SpeedButtonGroup group(allowAllUp);
        platform::SpeedButton a("A", ""), b("B", "");
        group.add(&a);
        group.add(&b);
        a.click();
        EXPECT_TRUE(a.isDown());
        b.click();
        EXPECT_TRUE(b.isDown());
        EXPECT_FALSE(a.isDown()) << "pressing one button puts the other up";
        b.click();
        EXPECT_EQ(b.isDown(), !allowAllUp) << "allowAllUp " << allowAllUp;
        EXPECT_EQ(group.downButton(), allowAllUp ? nullptr : &b);
    }
}

TEST(RadioGroup, SettingTheIndexFromCodeRunsTheClickHandler) {
    platform::RadioGroup group("Scale", {"20 pixels", "40 pixels", "60 pixels"});
    QSignalSpy clicks(&group, &platform::RadioGroup::clicked);
    group.setItemIndex(1);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.takeFirst().at(0).toInt(), 1);
    EXPECT_TRUE(group.item(1)->isChecked());
    group.setItemIndex(1);
    EXPECT_EQ(clicks.count(), 0) << "the same index again changes nothing";
    QTest::mouseClick(group.item(2), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(group.itemIndex(), 2);
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
    for (int i = 0; i < group.count(); ++i) EXPECT_FALSE(group.item(i)->isChecked());
}

TEST(EditBox, ChangeHandlerRunsOnlyWhenTheTextChanges) {
    platform::EditBox edit;
    QSignalSpy changes(&edit, &platform::EditBox::changed);
    edit.setText("12");
    EXPECT_EQ(changes.count(), 1);
    edit.setText("12");
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClicks(&edit, "3");
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(edit.text(), "123");
}

// A number box hands its text on only when the typing ends, judged as a whole; a refused text is told
// and the box shows again what it showed, and a press on a speed button of its window ends the typing
// first and goes no further when the text was refused.
TEST(NumberBox, TheTypingIsJudgedAsAWholeWhenItEnds) {
    QDialog window;
    auto* box = new platform::NumberBox(&window);
    auto* ok = new platform::SpeedButton("OK", "", &window);
    ok->move(0, 40);
    platform::ScriptedMessageService messages;
    std::optional<double> taken;
    QObject::connect(box, &platform::EditBox::changed, &window, [&] {
        taken = platform::takeNumber(box, {0.0, 2100.0, true, false, " mm"}, messages);
    });
    int clicks = 0;
    QObject::connect(ok, &QToolButton::clicked, &window, [&] { ++clicks; });
    window.show();
    box->setText("1200");
    EXPECT_EQ(taken, 1200.0) << "a text the program writes is handed on at once";

    const struct {
        const char* typed;
        std::optional<double> taken; // none: refused
        QString shownAfter;
    } cases[] = {{"2400", std::nullopt, "1200"}, {"1,8", std::nullopt, "1200"}, {"1800", 1800.0, "1800"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        taken.reset();
        messages.clear();
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        EXPECT_EQ(box->text(), c.typed);
        EXPECT_FALSE(taken) << "nothing is taken while the number is typed";
        QTest::mouseClick(ok, Qt::LeftButton);
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(messages.informations().size(), c.taken ? 0u : 1u);
        EXPECT_EQ(messages.beeps, c.taken ? 0 : 1);
        EXPECT_EQ(box->text(), c.shownAfter);
        EXPECT_EQ(clicks, c.taken ? 1 : 0) << "a refused typing keeps the press from OK";
        clicks = 0;
    }
}

// The first click into a box since it took the focus selects what it shows, so that the value typed
// next replaces it wherever the click landed; a second click in the box places the cursor as usual.
// Every box that takes a typed value does so: a text box, a number box, a spin box, an editable list.
TEST(TypedBoxes, AClickIntoABoxSelectsItsValueSoThatTypingReplacesIt) {
    platform::ScriptedMessageService messages;
    QDialog window;
    auto* other = new QLineEdit(&window);
    auto* text = new platform::EditBox(&window);
    auto* number = new platform::NumberBox(&window);
    auto* spin = new platform::NumberSpinBox({0.0, 5000.0, false, true, " mm"}, 50, messages, &window);
    auto* list = new QComboBox(&window); // an editable list of limits
    list->setEditable(true);
    platform::selectAllOnFocusClick(list->lineEdit());
    list->addItems({"30", "7", "6"});
    text->move(0, 30);
    number->move(0, 60);
    spin->move(0, 90);
    list->move(0, 120);
    text->setText("2560");
    number->setText("1200");
    spin->setValue(1000);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const struct {
        const char* what;
        QLineEdit* edit;
        std::array<const char*, 2> typed; // one value for each way the box takes the focus
    } cases[] = {{"text box", text, {"2750", "2560"}},
                 {"number box", number, {"900", "1500"}},
                 {"spin box", spin->findChild<QLineEdit*>(), {"2500", "3000"}},
                 {"editable list", list->lineEdit(), {"4.5", "7"}}};
    // The click gives the box the focus, or the box has it already (as a dialog opens with it).
    const std::array<std::function<void(QLineEdit*)>, 2> focus = {[&](QLineEdit*) { other->setFocus(); },
                                                                  [&](QLineEdit* edit) {
                                                                      other->setFocus();
                                                                      edit->setFocus();
                                                                  }};
    for (const auto& c : cases) {
        for (std::size_t way = 0; way < focus.size(); ++way) {
            SCOPED_TRACE(std::string(c.what) +
                         (way == 0 ? ", focus by the click" : ", focus before the click"));
            focus[way](c.edit);
            // At the left edge of the box, before the text, where a user's click often lands.
            QTest::mouseClick(c.edit, Qt::LeftButton, {}, QPoint(2, c.edit->height() / 2));
            ASSERT_TRUE(c.edit->hasFocus());
            EXPECT_EQ(c.edit->selectedText().toStdString(), c.edit->text().toStdString());
            QTest::keyClicks(c.edit, c.typed[way]);
            EXPECT_EQ(c.edit->text().toStdString(), c.typed[way]);
            // A second click within the box places the cursor.
            QTest::mouseClick(c.edit, Qt::LeftButton, {}, QPoint(2, c.edit->height() / 2));
            EXPECT_FALSE(c.edit->hasSelectedText());
            EXPECT_EQ(c.edit->cursorPosition(), 0);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST(NumberSpinBox, ATypedValueOutsideItsLimitsIsRefusedAndTheArrowsStepWithinThem) {
    platform::ScriptedMessageService messages;
    platform::NumberSpinBox spin({0.0, 5000.0, false, true, " mm"}, 50, messages);
    spin.setValue(1000);
    QSignalSpy values(&spin, &QSpinBox::valueChanged);
    auto* edit = spin.findChild<QLineEdit*>();
    edit->selectAll();
    QTest::keyClicks(&spin, "6000");
    EXPECT_EQ(edit->text(), "6000") << "every key is taken while the number is typed";
    QTest::keyClick(&spin, Qt::Key_Return);
    EXPECT_EQ(messages.informations().size(), 1u);
    EXPECT_EQ(spin.value(), 1000);
    EXPECT_EQ(edit->text(), "1000");
    EXPECT_EQ(values.count(), 0);
    edit->selectAll();
    QTest::keyClicks(&spin, "2500");
    QTest::keyClick(&spin, Qt::Key_Return);
    EXPECT_EQ(spin.value(), 2500);
    ASSERT_EQ(values.count(), 1);
    spin.stepBy(1);
    EXPECT_EQ(spin.value(), 2550);
}

} // namespace

namespace {

TEST(TableRowLink, MovingToAnotherRecordRunsTheDataChangeHandler) {
    int current = 1;
    const int count = 3;
    platform::TableRowLink link([&] { return current; },
                                [&](int n) {
                                    if (n < 1 || n > count) throw std::out_of_range("no such record");
                                    current = n;
                                });
    QSignalSpy changes(&link, &platform::TableRowLink::dataChange);
    link.moveTo(3);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.takeFirst().at(0).toInt(), 3);
    link.moveTo(3);
    EXPECT_EQ(changes.count(), 0) << "the current record again is no move";
    EXPECT_THROW(link.moveTo(4), std::out_of_range);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(current, 3);
}

} // namespace
