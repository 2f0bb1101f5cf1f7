/*
 * Checks the platform's services one by one: the scripted message and file-dialog services, which
 * give queued answers in order and record what was asked, the file-filter and help-text parsers,
 * the help window, PDF printing, the application's handler for an exception leaving an event, and
 * the Qt message service's progress dialog and message boxes. Each test builds its own service and
 * then reads back what it recorded or which widgets it made. The message-box test answers each
 * modal box from a zero-time timer, because the call that shows the box returns only once the box
 * is closed. The error-handler test puts a message service on the running application and takes it
 * off again before it ends.
 */
#include "modeller/platform/application.h"
#include "modeller/platform/file_dialogs.h"
#include "modeller/platform/help_service.h"
#include "modeller/platform/message_service.h"
#include "modeller/platform/print_service.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using platform::Answer;

TEST(ScriptedMessages, AnswerQuestionsInOrderAndRecordEveryBox) {
    platform::ScriptedMessageService messages;
    // Two answers are queued: the first confirm gets No and the second gets Cancel, while warn and
    // error use none of them.
    messages.answerNext(Answer::No);
    messages.answerNext(Answer::Cancel);
    messages.warn("Window limit has been reached");
    EXPECT_EQ(messages.confirm("First?", false), Answer::No);
    EXPECT_EQ(messages.confirm("Second?", true), Answer::Cancel);
    messages.error("Broken");
    // warn counts one beep and is also listed among the informations, so one warning gives one
    // beep and one information.
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(messages.informations(), std::vector<QString>{"Window limit has been reached"});
    EXPECT_EQ(messages.confirmations(), (std::vector<QString>{"First?", "Second?"}));
    EXPECT_EQ(messages.errors(), std::vector<QString>{"Broken"});
    // A question nobody expected is a fault of the test, not a silent answer.
    EXPECT_THROW(messages.confirm("Third?", true), std::logic_error);
    // A queued Cancel given to a question asked without a Cancel button (false) is refused with
    // logic_error, just as an empty queue is.
    messages.answerNext(Answer::Cancel);
    EXPECT_THROW(messages.confirm("No cancel here", false), std::logic_error);
}

// Each caption|pattern pair becomes "caption (pattern)", and the pairs are joined with ";;".
// Spaces inside a caption are kept as they are.
TEST(FileFilters, TurnCaptionPatternPairsIntoQtFilters) {
    EXPECT_EQ(platform::qtFileFilter("VORT House Files   *.VOR|*.VOR|All Files                    *.*|*.*"),
              "VORT House Files   *.VOR (*.VOR);;All Files                    *.* (*.*)");
    EXPECT_EQ(platform::qtFileFilter("Client  *.CLI|*.CLI"), "Client  *.CLI (*.CLI)");
    // Patterns joined by ';' within one pair end up separated by a space inside the brackets.
    EXPECT_EQ(platform::qtFileFilter("Pictures|*.BMP;*.JPG"), "Pictures (*.BMP *.JPG)");
    EXPECT_EQ(platform::qtFileFilter(""), "");
}

TEST(ScriptedFiles, KeepTheRequestAndAnswerCancelAsNothing) {
    platform::ScriptedFileDialogService files;
    files.chooseNext(QString("/tmp/a.VOR"));
    // nullopt is queued to answer as a cancelled dialog, so saveFile returns nothing and no path.
    files.chooseNext(std::nullopt);
    platform::FileDialogRequest request;
    request.title = "Open VORT House File";
    request.folder = "/tmp";
    EXPECT_EQ(files.openFile(request), QString("/tmp/a.VOR"));
    EXPECT_EQ(files.saveFile(request), std::nullopt);
    // A request is recorded for each call, whether the answer is a path or nothing; the third call
    // finds the queue empty and throws.
    ASSERT_EQ(files.requests.size(), 2u);
    EXPECT_EQ(files.requests[0].title, "Open VORT House File");
    EXPECT_THROW(files.openFile(request), std::logic_error);
}

TEST(HelpFile, ReadsTopicsWithParagraphs) {
    // The line before the first "@@" heading belongs to no topic. A line starting with spaces
    // carries on the line before it, joined by one space. A blank line starts a new paragraph.
    // Titles are trimmed and keyed by their number.
    const auto topics = platform::parseHelpText("# comment before the topics\n"
                                                "@@ 10 Main window\n"
                                                "First line\n"
                                                "  continues here.\n"
                                                "\n"
                                                "Second paragraph.\n"
                                                "@@ 14   Project Details  \n"
                                                "Names the house.\n");
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics.at(10).title, "Main window");
    EXPECT_EQ(topics.at(10).paragraphs,
              (std::vector<std::string>{"First line continues here.", "Second paragraph."}));
    EXPECT_EQ(topics.at(14).title, "Project Details");
}

TEST(HelpFile, RejectsBadHeadingsAndRepeatedTopics) {
    // A heading whose number is not a number, is zero, or repeats an earlier topic is rejected
    // with runtime_error.
    EXPECT_THROW(platform::parseHelpText("@@ ten Main\n"), std::runtime_error);
    EXPECT_THROW(platform::parseHelpText("@@ 0 Zero\n"), std::runtime_error);
    EXPECT_THROW(platform::parseHelpText("@@ 10 A\n@@ 10 B\n"), std::runtime_error);
}

TEST(HelpWindow, ShowsTheTopicPageOrSaysThereIsNone) {
    QTemporaryDir dir;
    const auto file = std::filesystem::path(dir.path().toStdString()) / "zazozor1.hlp";
    // The file uses CRLF line endings. The temporary stream closes at the end of this statement,
    // so the text is on disk before setHelpFile reads it.
    std::ofstream(file) << "@@ 10 Main window\r\nThe main window shows the plan.\r\n";
    platform::ScriptedMessageService messages;
    platform::WindowHelpService help(messages);
    help.setHelpFile(file);
    help.showTopic(10);
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_TRUE(help.window()->pageText().contains("The main window shows the plan."));
    EXPECT_EQ(help.window()->windowTitle(), "Help - Main window");
    // An unknown topic is shown as a page in the same window, not as a message box, which is why
    // messages.shown stays empty.
    help.showTopic(999);
    EXPECT_TRUE(help.window()->pageText().contains("no help page for topic 999"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST(HelpWindow, MissingHelpFileIsReportedNotFatal) {
    platform::ScriptedMessageService messages;
    platform::WindowHelpService help(messages);
    // A missing file gives one information naming the file, and no help window is made.
    help.setHelpFile("/nonexistent/DATA/zazozor1.hlp");
    help.showTopic(10);
    ASSERT_EQ(messages.informations().size(), 1u);
    EXPECT_TRUE(messages.informations()[0].contains("zazozor1.hlp"));
    EXPECT_EQ(help.window(), nullptr);
}

TEST(Printing, PrintsAnImageToAPdfPage) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plan.pdf");
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    platform::PdfPrintService printing(pdf);
    ASSERT_TRUE(printing.printImage(image, true));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 500);
    // An empty image makes printImage return false without printing a page, so pagesPrinted stays
    // at the one page printed above.
    EXPECT_FALSE(printing.printImage(QImage(), false)) << "an empty picture prints nothing";
    EXPECT_EQ(printing.pagesPrinted, 1);
}

// A widget whose handler fails, as a command whose file cannot be read does.
class FailingWidget : public QWidget {
  protected:
    // Only QEvent::User throws; every other event goes on to QWidget.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Cannot open file house/a.VOR");
        return QWidget::event(e);
    }
};

TEST(DefaultErrorHandler, ShowsAnEscapedErrorAndCarriesOn) {
    platform::ScriptedMessageService messages;
    // This cast relies on the test's running application being a platform::Application.
    auto* app = static_cast<platform::Application*>(QApplication::instance());
    app->setErrorMessages(&messages);
    FailingWidget widget;
    QEvent failing(QEvent::User);
    // sendEvent returns false when the handler ends by exception, and the exception's text is
    // shown once as an error.
    EXPECT_FALSE(QApplication::sendEvent(&widget, &failing));
    EXPECT_EQ(messages.errors(), std::vector<QString>{"Cannot open file house/a.VOR"});
    // The next event is dispatched as usual.
    QEvent ordinary(QEvent::Polish);
    // A Polish event sent after the failure adds no second error, so the failure left nothing
    // behind that affects the next dispatch.
    QApplication::sendEvent(&widget, &ordinary);
    EXPECT_EQ(messages.errors().size(), 1u);
    // The service is a local of this test, so it is taken off the application before it goes out
    // of scope.
    app->setErrorMessages(nullptr);
}

} // namespace

namespace {

// The progress of a long piece of work is one dialog over the window, without a Cancel button, that
// follows the work's steps and goes when the work ends.
TEST(ProgressDialog, FollowsTheWorkAndGoesWhenItEnds) {
    QWidget window;
    platform::QtMessageService messages(&window);
    // The first call makes the dialog as a child of the window and the second only moves it to 25
    // of 40; findChildren finds one dialog, not two.
    messages.progress("Working", 0, 40);
    messages.progress("Working", 25, 40);
    const QList<QProgressDialog*> shown = window.findChildren<QProgressDialog*>();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0]->labelText(), "Working");
    EXPECT_EQ(shown[0]->maximum(), 40);
    EXPECT_EQ(shown[0]->value(), 25);
    EXPECT_TRUE(shown[0]->findChildren<QPushButton*>().isEmpty()) << "the work cannot be cancelled";
    // A value equal to the maximum ends the work, and the dialog is removed from the window.
    messages.progress("Working", 40, 40);
    EXPECT_TRUE(window.findChildren<QProgressDialog*>().isEmpty());
}

} // namespace

namespace {

// Forty faults of one Simulate, listed in one box as the simulate command lists them.
QString fortyFaults() {
    QStringList faults;
    for (int k = 1; k <= 40; ++k)
        faults << QString(
                      "Window %1 of wall 1 of zone 1 is higher than its wall: its head height of 2500 mm is "
                      "more than the wall's height of 2400 mm. Make the window lower in the window editor, "
                      "or the wall higher in the external wall editor.")
                      .arg(k);
    // The forty paragraphs are joined with blank lines, and the test below expects this text to be
    // taller than the box's area so that it scrolls.
    return faults.join("\n\n");
}

// Every box of the message service stands wholly on the screen with its buttons, whatever its text:
// a text too long for the screen scrolls inside the box to its last line, a short one shows whole; the
// button pressed, or Escape, gives the box's answer.
TEST(MessageBoxes, StandOnTheScreenWithTheirButtonsAndScrollALongText) {
    enum class Box { Information, Question, QuestionWithCancel, Error };
    const QString longText = fortyFaults();
    const QString shortText = "No climate file has been selected.";
    const struct {
        const char* name;
        Box box;
        // A reference to longText or shortText; the check at 511 compares addresses to tell which
        // text a case uses.
        const QString& text;
        const char* press; // the button's text, or nullptr for Escape
        // Information and error cases give Yes here because answer starts as Yes at 530 and only
        // confirm changes it.
        Answer answer;     // of a question
    } cases[] = {
        {"forty faults", Box::Information, longText, "OK", Answer::Yes},
        {"a question naming many zones", Box::Question, longText, "Yes", Answer::Yes},
        {"a question with Cancel", Box::QuestionWithCancel, longText, "No", Answer::No},
        {"an error", Box::Error, longText, "OK", Answer::Yes},
        {"a question left with Escape", Box::Question, longText, nullptr, Answer::No},
        {"a question with Cancel left with Escape", Box::QuestionWithCancel, shortText, nullptr,
         Answer::Cancel},
        {"one line", Box::Information, shortText, "OK", Answer::Yes},
    };
    QWidget window;
    platform::QtMessageService messages(&window);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Looks at the box shown and gives the button to press; checks only what lets the box be closed.
        const auto look = [&](QWidget* box) -> QAbstractButton* {
            EXPECT_TRUE(screen.contains(box->frameGeometry()))
                << box->frameGeometry().height() << " px high on a screen of " << screen.height();
            QAbstractButton* pressed = nullptr;
            for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
                EXPECT_TRUE(button->isVisible());
                // Each button's rectangle, mapped into the box's coordinates, must lie inside the
                // box.
                EXPECT_TRUE(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())))
                    << button->text().toStdString() << " lies outside its box";
                // '&' mnemonic markers are removed before comparing, so "&Yes" matches "Yes".
                if (c.press && QString(button->text()).remove('&') == c.press) pressed = button;
            }
            // The whole text is in the box, and where it is taller than its area it scrolls to its end.
            const QList<QScrollArea*> areas = box->findChildren<QScrollArea*>();
            EXPECT_EQ(areas.size(), 1) << "the text stands in a scroll area";
            // These early returns still hand back the button, so the timer can close the box and
            // the modal call below returns instead of waiting.
            if (areas.size() != 1) return pressed;
            const QLabel* text = qobject_cast<const QLabel*>(areas[0]->widget());
            EXPECT_NE(text, nullptr);
            if (!text) return pressed;
            EXPECT_EQ(text->text(), c.text);
            EXPECT_GE(text->height(), text->heightForWidth(text->width())) << "no line is cut off";
            const QScrollBar* bar = areas[0]->verticalScrollBar();
            if (&c.text == &longText) {
                EXPECT_TRUE(bar->isVisible());
                // The scroll range must cover at least the part of the label below the viewport,
                // so the last line can be scrolled into view.
                EXPECT_GE(bar->maximum(), text->height() - areas[0]->viewport()->height());
            } else {
                EXPECT_EQ(bar->maximum(), 0) << "a short text shows whole";
                EXPECT_FALSE(bar->isVisible());
            }
            return pressed;
        };
        bool seen = false;
        // The zero-time timer fires inside the modal box's own event loop, after the box is shown,
        // which is when activeModalWidget returns it.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return ADD_FAILURE() << "no box is shown";
            seen = true;
            QAbstractButton* pressed = look(box);
            EXPECT_TRUE(!c.press || pressed) << c.press;
            if (pressed) return pressed->click();
            // Escape answers No to a question without Cancel and Cancel to one with it, as the two
            // Escape cases expect.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Answer answer = Answer::Yes;
        switch (c.box) {
        case Box::Information:
            messages.information(c.text);
            break;
        case Box::Question:
            answer = messages.confirm(c.text, false);
            break;
        case Box::QuestionWithCancel:
            answer = messages.confirm(c.text, true);
            break;
        case Box::Error:
            messages.error(c.text);
            break;
        }
        // seen shows that the timer found a box, so the answer below came from a box that was
        // actually shown.
        EXPECT_TRUE(seen);
        EXPECT_EQ(answer, c.answer);
    }
}

} // namespace
