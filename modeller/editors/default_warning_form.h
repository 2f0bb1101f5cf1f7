// The dialog "Change Element to Current Default": an element editor opened from the level defaults
// dialog opens it with its change button.  OK writes the default the editor shows into the chosen
// elements of the model; nothing is undone if the editor is then cancelled.  A change after which an
// element could not stand (a wall lowered under its door) is refused when OK is pressed, as the
// editors refuse such a size, and changes nothing.  The changes themselves are the plain
// ChangeElementsToDefault; this class holds the three choices.
#pragma once

#include "modeller/model/defaults_changes.h"
#include "modeller/platform/controls.h"
#include "modeller/platform/forms.h"
#include "modeller/platform/services.h"

#include <QLabel>

#include <functional>
#include <optional>

namespace pelmora {

class ElementEditor;

class TDefaultWarningForm : public platform::Dialog {
    Q_OBJECT
  public:
    static constexpr const char* kCaption = "Change Element to Current Default";

    TDefaultWarningForm(HouseModel& model, platform::Services& services, QWidget* parent = nullptr);

    // Draws the plan again as it stands, after OK whether or not elements changed.
    std::function<void()> RedrawPlan;
    // Judges the house as the simulate command does before a run; set by the program.
    ElementJudge JudgeElements;

    // Shows the dialog modally for `editor`, whose change button has set its ApplyDefaultRequest.
    int ShowFor(ElementEditor& editor);

    // ---- Handlers ----------------------------------------------------------------------------
    void OKSBClick();
    void CancelSBClick();

    // The changes of each kind, run by OK for the kinds requested; false when refused.
    bool ExtWalls();
    bool IntWalls();
    bool Roofs();
    bool Ceilings();
    bool ExtFloors();
    bool IntCeilings();
    bool IntFloorCover();
    bool Doors();
    bool Windows();
    bool Skylights();

    DefaultChangeChoice choice() const;

    // ---- Components --------------------------------------------------------------------------
    platform::RadioGroup *ElementsRG, *LevelRG, *PropertyRG;
    QLabel *Label1, *Label2;
    platform::SpeedButton *OKSB, *CancelSB, *HelpButton;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Changes the elements of `kind` when it is the kind requested; false when the change was refused
    // (told), or declined where the question named the zones whose ceilings it changes or whose floors
    // change only with their under-floor space, and nothing changed.
    bool change(DefaultKind kind);
    bool requested(DefaultKind kind) const;

    HouseModel& model_;
    platform::Services& services_;
    ElementEditor* editor_ = nullptr;
    std::optional<ShownDefaults> shown_;
};

} // namespace pelmora
