/*
 * Shows the real message boxes and the progress dialog over the parent widget, and answers the
 * scripted service's confirmations for tests. Each box is a temporary MessageBox that ask shows
 * modally and that is destroyed when the call returns. At most one progress dialog is kept, in
 * progress_: it is made on the first step of some work and deleted when the work reports its end.
 * The scripted service records each confirmation and answers it from its queue.
 */
#include "modeller/platform/message_service.h"

#include "modeller/platform/message_box.h"

#include <QApplication>
#include <QProgressDialog>

#include <stdexcept>

namespace platform {

namespace {
constexpr const char* kBoxTitle = "Pelmora";
}

void QtMessageService::beep() {
    QApplication::beep();
}

// Every box is a MessageBox, whose text scrolls where it is too long for the screen.
void QtMessageService::information(const QString& text) {
    MessageBox(parent_, kBoxTitle, text, MessageBox::Icon::Information, QDialogButtonBox::Ok,
               QDialogButtonBox::Ok, QDialogButtonBox::Ok)
        .ask();
}

Answer QtMessageService::confirm(const QString& text, bool withCancel) {
    QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Yes | QDialogButtonBox::No;
    if (withCancel) buttons |= QDialogButtonBox::Cancel;
    // Closing the box with Escape or its close button counts as Cancel, or as No without Cancel.
    const QDialogButtonBox::StandardButton escape =
        withCancel ? QDialogButtonBox::Cancel : QDialogButtonBox::No;
    // The escape button is also the default, so Enter also answers Cancel, or No when there is no
    // Cancel.
    const auto pressed =
        MessageBox(parent_, kBoxTitle, text, MessageBox::Icon::Question, buttons, escape, escape).ask();
    if (pressed == QDialogButtonBox::Yes) return Answer::Yes;
    if (pressed == QDialogButtonBox::No) return Answer::No;
    // Only Cancel reaches here, as the box holds no other button.
    return Answer::Cancel;
}

void QtMessageService::error(const QString& text) {
    MessageBox(parent_, kBoxTitle, text, MessageBox::Icon::Critical, QDialogButtonBox::Ok,
               QDialogButtonBox::Ok, QDialogButtonBox::Ok)
        .ask();
}

void QtMessageService::progress(const QString& text, int done, int total) {
    if (done >= total) {
        // Deleting clears the QPointer, so the next piece of work makes a fresh dialog; when there
        // is no dialog the delete does nothing.
        delete progress_.data();
        return;
    }
    if (!progress_) {
        constexpr int kShowAfter = 500; // ms
        // The empty cancel text leaves the dialog without a Cancel button. With autoClose and
        // autoReset off, the dialog stays open at its maximum until the final call deletes it.
        progress_ = new QProgressDialog(text, QString(), 0, total, parent_);
        progress_->setWindowTitle(kBoxTitle);
        progress_->setWindowModality(Qt::WindowModal);
        progress_->setMinimumDuration(kShowAfter);
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
    }
    progress_->setLabelText(text);
    // The maximum is set on every call, so a later step may change the total.
    progress_->setMaximum(total);
    progress_->setValue(done);
}

Answer ScriptedMessageService::confirm(const QString& text, bool withCancel) {
    // The text is recorded before the checks, so a box that throws still appears among the
    // confirmations.
    shown.push_back({Shown::Kind::Confirmation, text});
    if (answers.empty()) throw std::logic_error("no answer queued for: " + text.toStdString());
    const Answer answer = answers.front();
    answers.pop_front();
    if (answer == Answer::Cancel && !withCancel)
        throw std::logic_error("Cancel queued for a box without Cancel: " + text.toStdString());
    return answer;
}

std::vector<QString> ScriptedMessageService::texts(Shown::Kind kind) const {
    std::vector<QString> result;
    for (const auto& s : shown)
        if (s.kind == kind) result.push_back(s.text);
    return result;
}

} // namespace platform
