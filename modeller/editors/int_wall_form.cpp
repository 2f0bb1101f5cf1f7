/*
 * Builds the internal wall dialog from WallEditorForm's shared sections, adding a colour panel for
 * the zone beyond a partition and a word-wrapped note, all stacked vertically. refreshControls
 * runs the shared wall refresh, then shows the colour panel and the note as the editor reports
 * them. The note is hidden whenever OtherSideNote is empty.
 */
#include "modeller/editors/int_wall_form.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pelmora {

TIntWallForm::TIntWallForm(EditorContext& context, platform::Services& services, QWidget* parent)
    : WallEditorForm(editor_, services, "IntWallForm", int_wall_text::kChangeAllHint, parent),
      editor_(context) {
    // RDisLabel is another name for the shared RdLabel, not a widget of its own.
    RDisLabel = RdLabel;
    ZoneColourPanel2 = new ColourPanel(this);
    ZoneColourPanel2->setToolTip("Colour of the zone on the other side");
    OtherSideLabel = new QLabel(this);
    OtherSideLabel->setWordWrap(true);
    setWindowTitle(q(std::string(int_wall_text::kDesignCaption)));

    auto* zones = new QHBoxLayout;
    zones->addStretch(1);
    zones->addWidget(ZoneColourPanel2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(constructionLayout());
    layout->addLayout(sizeLayout());
    layout->addWidget(rpanel);
    layout->addLayout(resistanceLayout());
    layout->addWidget(AreaLabel);
    layout->addWidget(PaintBox1);
    layout->addWidget(OtherSideLabel);
    layout->addLayout(zones);
    layout->addWidget(buttonRow());
    // The form becomes the editor's view only once every widget is built and laid out.
    editor_.setView(this);
}

void TIntWallForm::refreshControls() {
    refreshWallControls();
    ZoneColourPanel2->setVisible(editor_.ZoneColourPanel2Visible);
    ZoneColourPanel2->setColour(editor_.ZoneColourPanel2);
    const std::string note = editor_.OtherSideNote();
    OtherSideLabel->setText(q(note));
    OtherSideLabel->setVisible(!note.empty());
}

} // namespace pelmora
