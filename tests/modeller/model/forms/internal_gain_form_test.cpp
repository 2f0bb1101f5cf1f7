// The occupancy dialog over the hand-worked house: what a showing prepares, the zone up-down, typed
// values, the bars, the schedule files through the file dialogs, and what closing keeps.
#include "modeller/model/forms/internal_gain_form.h"
#include "modeller/model/forms/zone_panel.h"

#include "forms_fixture.h"

#include <QLabel>
#include <QTest>

namespace {

using namespace pelmora;
using forms_test::HouseTest;

// The form is a member, built after the HouseTest base, so model, services and statusBar exist
// when its constructor gets them.
class InternalGainFormTest : public HouseTest {
  protected:
    TInternalGainForm form{*model, services, statusBar};
};

TEST_F(InternalGainFormTest, AShowingPreparesZoneOneFromTheOccupancyFile) {
    // Zone 4 and a cleared set-point tick beforehand show that FormShow moves to zone 1 while
    // showing the tick as stored.
    model->DisplayZone = 4;
    model->UseDefaultSetpoints = false;
    form.FormShow();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(model->DisplayZone, 1);
    EXPECT_EQ(form.ZoneInfo->ZoneLabel->text(), "Zone 1");
    EXPECT_EQ(form.ZoneInfo->NameLabel->text(), "Lounge");
    EXPECT_EQ(form.ZoneInfo->AreaLabel->text(), "Area 40.0 m²");
    EXPECT_EQ(form.ZoneInfo->ZoneNumUpDown->maximum(), 6);
    // Item 3 of the scale group stands for 2 kW, which gives a full scale of 2000 W.
    EXPECT_EQ(form.ScaleRG->itemIndex(), 3) << "2 kW";
    EXPECT_EQ(form.gains().FullScale, 2000.0);
    // Hand-worked defaults of the living zone: 166 + 0.33 h W sensible, 50 W latent.
    EXPECT_EQ(form.Edit[1]->text(), "166");
    // Hour 24: 166 + 0.33 × 24 = 173.92, shown as 174. Hour 1's 166.33 shows as 166.
    EXPECT_EQ(form.Edit[24]->text(), "174");
    // The boxes run in blocks of 24 hours from index 1: 1–24 sensible gains, 25–48 latent gains,
    // 49–72 heating set-points, then 73–96.
    EXPECT_EQ(form.Edit[25]->text(), "50");
    EXPECT_EQ(form.Edit[49]->text(), "18.0");
    EXPECT_EQ(form.Edit[96]->text(), "24.5");
    EXPECT_TRUE(form.DefaultGainsCB->isChecked());
    EXPECT_FALSE(form.DefaultSetpointsCB->isChecked());
    // A bar's top is 210 pixels less 2 per percent of full scale. 166 / 2000 is 8.3 %, taken as 8,
    // so the top is 194.
    EXPECT_EQ(form.gains().BarTop(1), 210 - 2 * 8) << "166 W is 8 % of 2 kW";

    // Moving the up-down changes DisplayZone and refills the labels and boxes at once.
    form.ZoneInfo->ZoneNumUpDown->setValue(2);
    EXPECT_EQ(model->DisplayZone, 2);
    EXPECT_EQ(form.ZoneInfo->NameLabel->text(), "Kitchen");
    EXPECT_EQ(form.Edit[25]->text(), "-115");
}

// The gains and set-points of this dialog are not those the rating simulates (the engine input
// writer takes the standard schedules of the occupancy file): the dialog says so on every page.
TEST_F(InternalGainFormTest, TheDialogSaysItsValuesAreNotSimulated) {
    // Shown for real, so that isVisible tells which page's labels are on screen.
    form.show();
    // Each page is made current in turn, which hides the other pages' labels; exactly one visible
    // note is expected on each.
    for (int page = 0; page < form.PageControl1->count(); ++page) {
        form.PageControl1->setCurrentIndex(page);
        QStringList notes;
        for (const QLabel* label : form.findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains("not simulated", Qt::CaseInsensitive))
                notes << label->text();
        ASSERT_EQ(notes.size(), 1) << form.PageControl1->tabText(page).toStdString();
        EXPECT_TRUE(notes[0].contains("standard")) << notes[0].toStdString();
    }
    form.OKSBClick();
}

TEST_F(InternalGainFormTest, TheDailyTotalsShowTheZonesShare) {
    form.FormShow();
    // Summed by hand over the hours: living 4084 + 24 x 50, kitchen 4440 - 24 x 115, bedroom 24 x 38.
    EXPECT_EQ(form.ZoneTotalLabel->text(), "5284");
    // The kitchen's 4440 − 24 × 115 = 1680, plus the bedroom's 24 × 38 = 912, plus the lounge's
    // 5284 gives 7876.
    EXPECT_EQ(form.BuildingTotalLabel->text(), "7876");
    // 5284 / 7876 is 0.671, shown as 67 %.
    EXPECT_EQ(form.PercentLabel->text(), "67 %");
    // 0.67 × 60 = 40.2 pixels, taken as 40.
    EXPECT_EQ(form.GaugePanel->height(), 40) << "67 % of the gauge's 60 pixels";
    form.ZoneInfo->ZoneNumUpDown->setValue(4);
    // Zone 4 has no gains, so its total, share and gauge are all zero.
    EXPECT_EQ(form.ZoneTotalLabel->text(), "0");
    EXPECT_EQ(form.PercentLabel->text(), "0 %");
    EXPECT_EQ(form.GaugePanel->height(), 0);
}

// A box takes the whole text as its number: an empty box, or a unit after the number, is refused
// with a message, and the box and its hour keep what they held.
TEST_F(InternalGainFormTest, ABoxRefusesATextThatIsNotItsNumber) {
    form.FormShow();
    const QString gain = form.Edit[3]->text();
    // Setting the text runs the box's check. The empty text is refused with one beep and a message
    // that gives the range of a 32-bit int.
    form.Edit[3]->setText("");
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(
        messages.informations(),
        std::vector<QString>{"'' is not a number. Type a whole number from -2147483648 to 2147483647 W."});
    // The refused box gets its earlier text back, and hour 3 of the gains is left as it was.
    EXPECT_EQ(form.Edit[3]->text(), gain);
    EXPECT_EQ(QString::number(form.gains().SensibleGains(1, 3)), gain);
    // Index 30 is 24 + 6, hour 6 of the latent block. A valid number reaches the gains at once.
    form.Edit[30]->setText("75"); // latent, hour 6
    EXPECT_EQ(form.gains().LatentGains(1, 6), 75);
    const double setpoint = form.gains().HeatingSetpoints(1, 12);
    // Index 60 is 48 + 12, heating set-point hour 12. The trailing unit makes the text no number,
    // so the set-point stays.
    form.Edit[60]->setText("19.5 C");
    EXPECT_EQ(messages.beeps, 2);
    EXPECT_EQ(form.gains().HeatingSetpoints(1, 12), setpoint);
    form.Edit[60]->setText("19.5");
    EXPECT_EQ(form.gains().HeatingSetpoints(1, 12), 19.5);
}

TEST_F(InternalGainFormTest, DraggingABarRefillsTheBoxes) {
    form.FormShow();
    // x 50 lands on hour 5's bar and y on its top, so the drag takes that bar; the percent box
    // shows its 8.
    form.PaintBox1MouseDown(50, form.gains().BarTop(5));
    EXPECT_EQ(form.PercentEdit->text(), "8");
    // y 110 is 210 − 2 × 50, so the bar becomes 50 % of 2000 W, 1000 W.
    form.PaintBox1MouseMove(50, 110);
    form.PaintBox1MouseUp();
    EXPECT_EQ(form.PercentEdit->text(), "50");
    EXPECT_EQ(form.Edit[5]->text(), "1000");
    EXPECT_EQ(form.Edit[1]->text(), "160");
    // The same through the chart's own mouse events.
    const QPoint grip = GainBarChart::paintBoxOrigin() + QPoint(60, form.gains().BarTop(6));
    // paintBoxOrigin turns the chart's own coordinates into those of the widget that gets the
    // events; x 60 is hour 6.
    QTest::mousePress(form.PaintBox1, Qt::LeftButton, {}, grip);
    // Built by hand so that the move reports the left button as held. y 10 in chart coordinates is
    // 210 − 2 × 100, so the bar goes to 100 %, 2000 W.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip.x(), GainBarChart::paintBoxOrigin().y() + 10), QPointF(),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form.PaintBox1, &move);
    QTest::mouseRelease(form.PaintBox1, Qt::LeftButton, {}, grip);
    EXPECT_EQ(form.Edit[6]->text(), "2000");
}

TEST_F(InternalGainFormTest, ShowingAgainDiscardsTheChangesAndAnUnreadableFileKeepsThem) {
    form.FormShow();
    form.Edit[1]->setText("500");
    // The hour-24 set-point box takes 18.0, the value of hour 1's box.
    form.MakeSame2Button->click();
    EXPECT_EQ(form.Edit[72]->text(), "18.0");
    // A second showing rereads the occupancy file and drops both changes.
    form.FormShow();
    EXPECT_EQ(form.Edit[1]->text(), "166");
    EXPECT_EQ(form.Edit[72]->text(), "21.0");

    form.Edit[1]->setText("500");
    // Without the occupancy file, the showing reports the error and leaves the boxes and gains as
    // they were, 500 included.
    std::filesystem::remove(occupancyFile());
    form.FormShow();
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_TRUE(messages.errors()[0].contains("OCCUP07.DAT")) << messages.errors()[0].toStdString();
    EXPECT_EQ(form.Edit[1]->text(), "500");
    EXPECT_EQ(form.gains().SensibleGains(1, 1), 500);
}

TEST_F(InternalGainFormTest, ScheduleFilesGoThroughTheFileDialogsAndTheStatusBar) {
    form.FormShow();
    const QString igs = QString::fromStdString((root / "schedule/Lounge.IGS").string());
    // chooseNext gives the next file dialog this path as its answer. Each dialog's settings are
    // recorded in files.requests.
    files.chooseNext(igs);
    form.SBsave1->click();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].title, "Save Internal Gain Schedule");
    EXPECT_EQ(files.requests[0].fileName, "Schedule1.IGS");
    EXPECT_EQ(files.requests[0].filter, "Internal Gain Schedule   *.IGS|*.IGS");
    EXPECT_EQ(files.requests[0].folder, QString::fromStdString((root / "schedule").string()));
    EXPECT_TRUE(files.requests[0].confirmOverwrite);
    EXPECT_EQ(statusBar.panelText(0), "Saved as " + igs);

    // Zone 3 opens the schedule just saved from zone 1. It therefore takes 166 W, with its bar top
    // at 210 − 16.
    form.ZoneInfo->ZoneNumUpDown->setValue(3);
    files.chooseNext(igs);
    form.SBOpen1->click();
    EXPECT_TRUE(files.requests[1].mustExist);
    EXPECT_EQ(files.requests[1].title, "Open Internal Gain Schedule");
    EXPECT_EQ(form.Edit[1]->text(), "166") << "the bedroom now has the lounge's gains";
    EXPECT_EQ(form.gains().BarTop(1), 210 - 16);
    EXPECT_EQ(statusBar.panelText(0), "Opened Schedule " + igs);

    const QString hcs = QString::fromStdString((root / "schedule/Bed.HCS").string());
    files.chooseNext(hcs);
    // Saved while zone 3 is shown, so Bed.HCS holds the bedroom's set-points.
    form.SBSave2->click();
    EXPECT_EQ(files.requests[2].filter, "Comfort Schedule   *.HCS|*.HCS");
    EXPECT_EQ(files.requests[2].fileName, "Schedule1.HCS");
    form.ZoneInfo->ZoneNumUpDown->setValue(1);
    files.chooseNext(hcs);
    form.SBOpen2->click();
    EXPECT_EQ(form.Edit[49]->text(), "16.0") << "the lounge now has the bedroom's set-points";
    EXPECT_EQ(statusBar.panelText(0), "Opened Schedule " + hcs);

    // A cancelled dialog leaves the status text from the previous open in place.
    files.chooseNext(std::nullopt); // cancelled: nothing changes
    form.SBOpen1->click();
    EXPECT_EQ(statusBar.panelText(0), "Opened Schedule " + hcs);
}

TEST_F(InternalGainFormTest, OnlyOKClosesItAndClosingKeepsTheTicks) {
    form.show();
    // Escape and Return are sent to the dialog; the check below shows neither closes it.
    QTest::keyClick(&form, Qt::Key_Escape);
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());
    form.DefaultGainsCB->setChecked(false);
    // OK writes both ticks into the model: gains unticked, set-points as shown.
    form.OKSB->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(model->UseDefaultGains);
    EXPECT_TRUE(model->UseDefaultSetpoints);
}

} // namespace
