#include "modeller/editors/default_warning_form.h"

#include "modeller/editors/element_editor.h"
#include "modeller/platform/application.h"
#include "modeller/platform/message_service.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace pelmora {

TDefaultWarningForm::TDefaultWarningForm(HouseModel& model, platform::Services& services, QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), services_(services) {
    setObjectName("DefaultWarningForm");
    setWindowTitle(kCaption);
    setModal(true);

    const auto speed = [this](const char* name, const char* caption, const char* hint) {
        auto* b = new platform::SpeedButton(caption, hint, this);
        b->setObjectName(name);
        return b;
    };
    OKSB = speed("OKSB", "  OK", "Close accepting changes");
    CancelSB = speed("CancelSB", "Cancel", "Close without changes");
    HelpButton = speed("HelpButton", "Help", "Help");
    const auto group = [this](const char* name, const char* caption, const QStringList& items) {
        auto* g = new platform::RadioGroup(caption, items, this);
        g->setObjectName(name);
        // Each group starts at its first item and keeps its choice from one showing to the next.
        g->setItemIndex(0);
        return g;
    };
    ElementsRG =
        group("ElementsRG", "Elements", {"All elements of this type", "Only those having default values"});
    LevelRG = group("LevelRG", "Levels", {"Apply to all levels", "Apply to this level only"});
    PropertyRG = group("PropertyRG", "Properties", {"Main properties only", "Most properties "});
    Label1 = new QLabel("Elements of this type will be changed to the current default values.", this);
    Label2 = new QLabel("You will not be able to undo this step", this);

    auto* groups = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{ElementsRG, LevelRG, PropertyRG}) groups->addWidget(w);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKSB);
    buttons->addWidget(CancelSB);
    buttons->addStretch();
    buttons->addWidget(HelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto& messages = services_.messages;
    const auto on = [&](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(messages, handler));
    };
    on(OKSB, [this] { OKSBClick(); });
    on(CancelSB, [this] { CancelSBClick(); });
    on(HelpButton, [this] { HelpButtonClick(); });
}

int TDefaultWarningForm::ShowFor(ElementEditor& editor) {
    editor_ = &editor;
    const int result = exec();
    editor_ = nullptr;
    shown_.reset();
    return result;
}

DefaultChangeChoice TDefaultWarningForm::choice() const {
    return {ElementsRG->itemIndex(), LevelRG->itemIndex(), PropertyRG->itemIndex()};
}

bool TDefaultWarningForm::requested(DefaultKind kind) const {
    return model_.ApplyDefaultRequest(ApplyDefaultRequestOf(kind));
}

bool TDefaultWarningForm::change(DefaultKind kind) {
    if (!requested(kind) || !shown_) return true;
    // A change that would change the ceilings of zones, or the floors of zones that change only with
    // their under-floor space, is made only once the user has seen them named.
    const std::string question = ElementsToDefaultQuestion(model_, kind, *shown_, choice());
    if (!question.empty() &&
        services_.messages.confirm(platform::Utf8(question), false) != platform::Answer::Yes)
        return false;
    const std::string refusal = ChangeElementsToDefault(model_, kind, *shown_, choice(), JudgeElements);
    if (refusal.empty()) return true;
    services_.messages.warn(QString::fromStdString(refusal));
    return false;
}

bool TDefaultWarningForm::ExtWalls() {
    return change(DefaultKind::ExtWall);
}
bool TDefaultWarningForm::IntWalls() {
    return change(DefaultKind::IntWall);
}
bool TDefaultWarningForm::Roofs() {
    return change(DefaultKind::Roof);
}
bool TDefaultWarningForm::Ceilings() {
    return change(DefaultKind::Ceiling);
}
bool TDefaultWarningForm::ExtFloors() {
    return change(DefaultKind::ExtFloor);
}
bool TDefaultWarningForm::IntCeilings() {
    return change(DefaultKind::IntCeiling);
}
bool TDefaultWarningForm::IntFloorCover() {
    return change(DefaultKind::FloorCover);
}
bool TDefaultWarningForm::Doors() {
    return change(DefaultKind::Door);
}
bool TDefaultWarningForm::Windows() {
    return change(DefaultKind::Window);
}
bool TDefaultWarningForm::Skylights() {
    return change(DefaultKind::Skylight);
}

void TDefaultWarningForm::OKSBClick() {
    if (!editor_) {
        reject();
        return;
    }
    // The values are taken from the editor before any element changes: a value the editor cannot
    // take (a thickness that is not a number) changes nothing and the dialog stays open.
    shown_ = editor_->ShownDefaultValues();
    if (!shown_) return;
    // A refused or declined change is told and the dialog stays open: nothing has changed, and Cancel
    // or other choices remain.  The plan is drawn as it stands whatever happened.
    const bool changed = ExtWalls() && IntWalls() && Roofs() && Ceilings() && ExtFloors() && IntCeilings() &&
                         IntFloorCover() && Skylights() && Doors() && Windows();
    if (RedrawPlan) RedrawPlan();
    if (changed) accept();
}

void TDefaultWarningForm::CancelSBClick() {
    reject();
}

void TDefaultWarningForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        platform::guarded(services_.messages, [this] { OKSBClick(); })();
        return;
    case Qt::Key_Escape:
        CancelSBClick();
        return;
    default:
        platform::Dialog::keyPressEvent(event);
    }
}

} // namespace pelmora
