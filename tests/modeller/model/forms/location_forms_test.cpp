// The location dialog with its map, and the searches by postcode and by name beside it: what they
// show, what they write into the site and onto the main window's project line.
#include "site_forms_fixture.h"

#include "modeller/model/location_map.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <set>
#include <tuple>

namespace site_test {
namespace {

using namespace pelmora;

// MapPosition turns the longitude and latitude into a map pixel. That pixel is moved by dx and dy,
// and the colour PaintBox1 holds there is read.
MapColour colourAt(TLocationForm& form, double longitude, double latitude, int dx = 0, int dy = 0) {
    const MapPixel p = MapPosition(longitude, latitude);
    return form.PaintBox1->pixelColour(p.x + dx, p.y + dy);
}

// Converts to std::string so that gtest prints the two texts of a failed comparison.
std::string text(const QLabel& label) {
    return label.text().toStdString();
}

TEST_F(SiteFormsTest, LocationDialogShowsTheSiteAndSetsTheShielding) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    // 0.5 matches no item's factor; the combo shows Suburban, the item whose range it falls in.
    model().ShieldingFactor = 0.5;
    location().show();
    EXPECT_EQ(text(*location().LocationLabel), "PERTH");
    EXPECT_EQ(text(*location().PCLabel), "6000");
    // Coordinates are shown with one decimal and a leading space.
    EXPECT_EQ(text(*location().LatLabel), " -31.9");
    EXPECT_EQ(text(*location().LongLabel), " 115.9");
    EXPECT_EQ(text(*location().ClimateFileLabel), "climat62.TXT");
    EXPECT_EQ(location().ShieldingCB->currentText(), "Suburban") << "0.5 lies between Suburban and Open";
    model().ResultsCurrent = true;
    // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a user's
    // choice would emit it. The dialog then writes 0.88 at once and clears ResultsCurrent.
    location().ShieldingCB->setCurrentIndex(0);
    emit location().ShieldingCB->activated(0);
    EXPECT_DOUBLE_EQ(model().ShieldingFactor, 0.88) << "written at once";
    EXPECT_FALSE(model().ResultsCurrent);
    // Changed without activated, so 0.31 reaches the model only through OK.
    location().ShieldingCB->setCurrentIndex(3);
    location().OKSBClick();
    EXPECT_FALSE(location().isVisible());
    EXPECT_DOUBLE_EQ(model().ShieldingFactor, 0.31);

    // A stored factor above every item selects none, and closing keeps it.
    model().ShieldingFactor = 0.95;
    // Postcode 0 and latitude 0.0 both leave their labels blank.
    model().Postcode = 0;
    model().Latitude = 0.0;
    location().show();
    // -1 means no item is selected.
    EXPECT_EQ(location().ShieldingCB->currentIndex(), -1);
    EXPECT_EQ(text(*location().PCLabel), "");
    EXPECT_EQ(text(*location().LatLabel), "") << "blank when exactly 0";
    location().OKSBClick();
    EXPECT_DOUBLE_EQ(model().ShieldingFactor, 0.95);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SiteFormsTest, MapMarksTheSiteAndReadsOutTheClimateZoneUnderThePointer) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    location().show();
    // The site's dot is drawn in this orange.
    EXPECT_EQ(colourAt(location(), 115.86, -31.95), (MapColour{255, 83, 0}));
    // Five pixels right of the centre is the dot's black outline.
    EXPECT_EQ(colourAt(location(), 115.86, -31.95, 5, 0), (MapColour{0, 0, 0})) << "the dot's outline";
    // Adelaide's land shows the sea colour while the climates are hidden.
    EXPECT_EQ(colourAt(location(), 138.60, -34.93), kMapSea);

    // Turns all climates on: the button text flips, and the legend lists 69 entries.
    location().AllClimatesClick();
    EXPECT_EQ(location().AllClimates->text(), "Hide Climates");
    EXPECT_TRUE(location().LegendPanel->isVisible());
    EXPECT_EQ(location().LegendPanel->entries().size(), 69u);
    // ClimateZoneColours is indexed by zone number.
    EXPECT_EQ(colourAt(location(), 138.60, -34.93), ClimateZoneColours[5]) << "Adelaide's first zone";
    const MapPixel adelaide = MapPosition(138.60, -34.93);
    // With the pointer over Adelaide, panel 1 names the climate file under it and panel 0 shows
    // the map position.
    location().PaintBox1MouseMove({adelaide.x, adelaide.y});
    EXPECT_EQ(statusPanel(1), " Climate file climat05.TXT   Alice Springs");
    EXPECT_EQ(statusPanel(0), MapPositionReadout(adelaide.x, adelaide.y));
    // Pixel (5, 5) is sea, so panel 1 is cleared.
    location().PaintBox1MouseMove({5, 5});
    EXPECT_EQ(statusPanel(1), "") << "the sea is no climate";

    // Turning the current-climate view on turns all climates off and swaps the legends.
    location().CurrentClimateClick();
    EXPECT_FALSE(location().Views.AllClimates) << "one climate view at a time";
    EXPECT_FALSE(location().LegendPanel->isVisible());
    ASSERT_EQ(location().SingleLegendPanel->entries().size(), 1u);
    EXPECT_EQ(location().SingleLegendPanel->entries()[0].zone, 62);
    EXPECT_EQ(colourAt(location(), 138.60, -34.93), kMapSea) << "not of the current climate";
    // The dot still shows over zone 62's colour, so it is drawn after the zones.
    EXPECT_EQ(colourAt(location(), 115.86, -31.95), (MapColour{255, 83, 0})) << "the dot is drawn last";
    // Seven pixels below the centre lies past the dot and its outline.
    EXPECT_EQ(colourAt(location(), 115.86, -31.95, 0, 7), kMapSea);

    // Cities add black dots and grid lines in kGridColour.
    location().ShowCitiesClick();
    EXPECT_EQ(location().ShowCities->text(), "Hide Cities");
    EXPECT_EQ(colourAt(location(), 149.13, -35.28), (MapColour{0, 0, 0})) << "Canberra's dot";
    EXPECT_EQ(colourAt(location(), 120.0, -17.0), kGridColour) << "the meridian of 120 degrees";
    // Back to all climates with the cities still shown, so the scan below meets zones, cities,
    // grid and dot together.
    location().CurrentClimateClick();
    location().AllClimatesClick();
    // Drawn without antialiasing: every pixel has one of the drawn colours.
    std::set<std::tuple<int, int, int>> allowed{{0, 0, 0},
                                                {255, 255, 255},
                                                {121, 121, 121},
                                                {255, 83, 0},
                                                {kMapSea.red, kMapSea.green, kMapSea.blue}};
    // Zone colours are indexed from 1 to kClimateZoneCount.
    for (int zone = 1; zone <= kClimateZoneCount; ++zone) {
        const MapColour c = ClimateZoneColours[static_cast<std::size_t>(zone)];
        allowed.insert({c.red, c.green, c.blue});
    }
    // Checks every pixel of the map. The ASSERT stops at the first stray colour and prints where
    // it is.
    for (int x = 0; x < kMapWidth; ++x)
        for (int y = 0; y < kMapHeight; ++y) {
            const MapColour c = location().PaintBox1->pixelColour(x, y);
            ASSERT_TRUE(allowed.count({c.red, c.green, c.blue})) << x << " " << y;
        }
}

TEST_F(SiteFormsTest, SearchByPostcodeShowsItsChoiceAndWritesTheSiteOnOK) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    model().ResultsCurrent = true;
    location().show();
    // Opens on the site's postcode, with its two matches listed and the first selected.
    location().SearchPostCodeSBClick();
    TPCLocationForm& pc = *PCLocationForm;
    ASSERT_TRUE(pc.isVisible());
    EXPECT_EQ(pc.PCEdit->text(), "6000");
    EXPECT_EQ(pc.ListBox1->count(), 2);
    EXPECT_EQ(pc.ListBox1->currentRow(), 0);
    EXPECT_EQ(pc.CancelSB->text(), "Cancel");

    // Setting the postcode updates the search's own labels at once.
    pc.PCEdit->setText("5000");
    EXPECT_EQ(text(*pc.LatLabel), " -34.9");
    EXPECT_EQ(text(*pc.Clim2Label), "climat62.TXT");
    EXPECT_EQ(text(*pc.ClimNameLabel), "Alice Springs");
    // ClFileRG picks among the place's climate zones; item 1 names Perth.
    pc.ClFileRG->item(1)->click();
    EXPECT_EQ(text(*pc.ClimNameLabel), "Perth");
    // The group has more items than there are zones, and an item past the last zone selects item
    // 0.
    pc.ClFileRG->item(2)->click();
    EXPECT_EQ(pc.ClFileRG->itemIndex(), 0) << "two zones: the third item falls back to the first";
    // The search's choice is not yet the site: the house, the location dialog and the project line
    // keep Perth.
    EXPECT_TRUE(model().ResultsCurrent);
    EXPECT_EQ(model().Postcode, 6000);
    EXPECT_EQ(text(mainLocation), "PERTH");
    EXPECT_EQ(text(mainClimate), "climat62.TXT");
    EXPECT_EQ(text(*location().LatLabel), " -31.9");
    EXPECT_EQ(colourAt(location(), 115.86, -31.95), (MapColour{255, 83, 0}));

    // OK copies the chosen place into the model, clears ResultsCurrent, and refreshes the location
    // dialog, its map and the project line.
    pc.OKSBClick();
    EXPECT_FALSE(pc.isVisible());
    EXPECT_FALSE(model().ResultsCurrent) << "a new site leaves the results behind";
    EXPECT_EQ(model().Postcode, 5000);
    EXPECT_EQ(model().ClimateZone, 5);
    EXPECT_EQ(text(mainLocation), "ADELAIDE");
    EXPECT_EQ(text(mainPostcode), "5000");
    EXPECT_EQ(text(mainClimate), "climat05.TXT");
    EXPECT_EQ(text(*location().LatLabel), " -34.9");
    EXPECT_EQ(colourAt(location(), 138.60, -34.93), (MapColour{255, 83, 0})) << "the dot moved";
    // The old position is sea again, so no dot is left behind.
    EXPECT_EQ(colourAt(location(), 115.86, -31.95), kMapSea);
    EXPECT_TRUE(messages.shown.empty());

    // Opening the name search hides the postcode search.
    location().SearchNameSBClick();
    EXPECT_FALSE(pc.isVisible()) << "one search at a time";
    EXPECT_TRUE(NameLocationForm->isVisible());
}

// Each search opens ready for typing: its edit box has the focus with the text it shows selected, so
// that the first keys the user types start a new search instead of going astray.
TEST_F(SiteFormsTest, EachSearchOpensWithItsEditBoxReadyForTyping) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    location().show();
    // One case per search: how to open it, its form, its edit box, and text to type. The lambdas
    // look the widgets up only when the case runs.
    struct Case {
        const char* what;
        std::function<void()> open;
        std::function<TSiteSearchForm*()> form;
        std::function<QLineEdit*()> edit;
        const char* typed;
    };
    const Case cases[] = {
        {"postcode", [this] { location().SearchPostCodeSBClick(); }, [this] { return PCLocationForm.get(); },
         [this] { return static_cast<QLineEdit*>(PCLocationForm->PCEdit); }, "5000"},
        {"name", [this] { location().SearchNameSBClick(); }, [this] { return NameLocationForm.get(); },
         [this] { return static_cast<QLineEdit*>(NameLocationForm->LocationEdit); }, "ADELAIDE"},
    };
    for (const Case& c : cases) {
        // Names the case in any failure's output.
        SCOPED_TRACE(c.what);
        c.open();
        TSiteSearchForm* form = c.form();
        ASSERT_TRUE(form->isVisible());
        // A null focus widget would mean no part of the dialog took the focus.
        QWidget* focused = form->focusWidget();
        ASSERT_NE(focused, nullptr) << "nothing of the dialog has the focus";
        EXPECT_EQ(focused, c.edit());
        // The typed text replaces what was shown only if that text was selected when typing began.
        QTest::keyClicks(focused, c.typed);
        EXPECT_EQ(c.edit()->text().toStdString(), c.typed);
        // Cancel closes this search before the next case opens the other.
        form->CancelSBClick();
    }
}

// A new postcode typed into the box replaces the one it shows, as the user types it: after a click
// into the box that the dialog opened with the focus, wherever the click lands, and after "Find
// location from Post Code" is pressed again while the search is open.  The name search's box does
// the same.
TEST_F(SiteFormsTest, APostcodeTypedIntoTheBoxReplacesTheOneItShows) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    location().show();
    location().SearchPostCodeSBClick();
    TPCLocationForm& pc = *PCLocationForm;
    // Mouse clicks and keys reach only an active window, so the test waits until the search is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pc));
    // The user clicks into the box at its left edge and types.
    QTest::mouseClick(pc.PCEdit, Qt::LeftButton, {}, QPoint(2, pc.PCEdit->height() / 2));
    // After the click near the left edge, the typed postcode is expected to replace 6000 rather
    // than be inserted into it.
    QTest::keyClicks(pc.PCEdit, "5000");
    EXPECT_EQ(pc.PCEdit->text().toStdString(), "5000");
    // Empty text when the list is empty, so a failure shows what the list held instead of reading
    // a null item.
    EXPECT_EQ(pc.ListBox1->count() > 0 ? pc.ListBox1->item(0)->text().toStdString() : "", "ADELAIDE");

    // The search is asked for again while it is open: the next keys start a new postcode.
    location().SearchPostCodeSBClick();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pc));
    // Pressing the search button again while the search is open must select the box's text once
    // more, so typing into the focused widget gives 2620 alone.
    QTest::keyClicks(pc.focusWidget(), "2620");
    EXPECT_EQ(pc.PCEdit->text().toStdString(), "2620");
    // OK takes the place found and writes its postcode to the site.
    pc.OKSBClick();
    EXPECT_EQ(model().Postcode, 2620);

    location().SearchNameSBClick();
    TNameLocationForm& name = *NameLocationForm;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&name));
    // The name search goes through the same click and retyping as the postcode box.
    QTest::mouseClick(name.LocationEdit, Qt::LeftButton, {}, QPoint(2, name.LocationEdit->height() / 2));
    QTest::keyClicks(name.LocationEdit, "ADELAIDE");
    EXPECT_EQ(name.LocationEdit->text().toStdString(), "ADELAIDE");
    location().SearchNameSBClick();
    QTest::keyClicks(name.focusWidget(), "PERTH");
    EXPECT_EQ(name.LocationEdit->text().toStdString(), "PERTH");
    EXPECT_TRUE(messages.shown.empty());
}

// A new user types a postcode, corrects it, types letters and an unknown postcode: Escape keeps the
// site, and OK on text that found nothing is refused with a message until a place is found.
TEST_F(SiteFormsTest, ThePostcodeSearchKeepsTheSiteUntilOKTakesAPlaceFound) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    model().ResultsCurrent = true;
    location().show();
    location().SearchPostCodeSBClick();
    TPCLocationForm& pc = *PCLocationForm;
    // Each text is set in turn, as a user correcting it would; none is taken into the site.
    for (const char* typed : {"5000", "500", "abc", "99999"}) pc.PCEdit->setText(typed);
    // Escape closes the search without writing anything: the site, the main window's postcode and
    // ResultsCurrent keep their values.
    QTest::keyClick(&pc, Qt::Key_Escape);
    EXPECT_FALSE(pc.isVisible());
    EXPECT_EQ(model().Postcode, 6000);
    EXPECT_EQ(model().LocationName, "PERTH");
    EXPECT_EQ(model().ClimateFileName, "climat62.TXT");
    EXPECT_DOUBLE_EQ(model().Latitude, -31.95);
    EXPECT_EQ(text(mainPostcode), "6000");
    EXPECT_TRUE(model().ResultsCurrent);
    EXPECT_TRUE(messages.shown.empty());

    location().SearchPostCodeSBClick();
    pc.PCEdit->setText("99999");
    // 99999 finds no place. OK keeps the dialog open, beeps once, and names the postcode in an
    // information message.
    pc.OKSBClick();
    EXPECT_TRUE(pc.isVisible()) << "nothing found: the dialog stays open";
    ASSERT_EQ(messages.informations().size(), 1u);
    EXPECT_TRUE(messages.informations()[0].contains("99999")) << messages.informations()[0].toStdString();
    EXPECT_EQ(messages.beeps, 1);
    EXPECT_EQ(model().Postcode, 6000);
    EXPECT_EQ(model().ClimateFileName, "climat62.TXT");

    pc.PCEdit->setText("2620");
    // Return accepts the dialog as OK does, now that a place is found.
    QTest::keyClick(&pc, Qt::Key_Return);
    EXPECT_FALSE(pc.isVisible());
    EXPECT_EQ(model().Postcode, 2620);
    EXPECT_EQ(model().LocationName, "QUEANBEYAN");
    EXPECT_EQ(model().ClimateFileName, "climat28.TXT");
    EXPECT_EQ(text(mainLocation), "QUEANBEYAN");
    EXPECT_FALSE(model().ResultsCurrent);
}

TEST_F(SiteFormsTest, NameSearchOpenedOnItsOwnIsModalAndPicksAPostcode) {
    // Opened on its own, without the location dialog, and made modal.
    NameLocationForm->setModal(true);
    // The zero-delay timer runs inside exec's event loop. It fills in the search and presses OK,
    // which ends exec.
    QTimer::singleShot(0, NameLocationForm.get(), [this] {
        TNameLocationForm& name = *NameLocationForm;
        name.LocationEdit->setText("SPRINGFIELD");
        // Row 1 of SPRINGFIELD's matches is checked below to carry postcode 2250, and climate item
        // 1 to carry zone 25.
        name.ListBox1->setCurrentRow(1);
        name.ClFileRG->item(1)->click();
        name.OKSBClick();
    });
    NameLocationForm->exec();
    EXPECT_EQ(model().LocationName, "SPRINGFIELD");
    EXPECT_EQ(model().Postcode, 2250);
    EXPECT_EQ(model().ClimateZone, 25);
    // The search's own postcode label still shows the choice after it closes.
    EXPECT_EQ(text(*NameLocationForm->PCLabel), "2250");
    EXPECT_EQ(text(mainLocation), "SPRINGFIELD");
    EXPECT_EQ(text(mainPostcode), "2250");
    EXPECT_EQ(text(mainClimate), "climat25.TXT");
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SiteFormsTest, AMissingTableIsShownInTheErrorBoxAndTheSiteStays) {
    siteAt("PERTH", 6000, 62, 115.86, -31.95);
    // Removes the postcode table that the search reads.
    std::filesystem::remove(folder.path() / "Data/CLIMPC.TXT");
    PCLocationForm->show();
    // Setting the text starts the lookup, which fails on the missing table. The last error is
    // checked because more than one may be shown.
    PCLocationForm->PCEdit->setText("5000");
    ASSERT_FALSE(messages.errors().empty());
    EXPECT_TRUE(messages.errors().back().contains("CLIMPC.TXT")) << messages.errors().back().toStdString();
    // The failed lookup leaves the site as it was.
    EXPECT_EQ(model().Postcode, 6000);
    EXPECT_EQ(model().ClimateFileName, "climat62.TXT");
}

} // namespace
} // namespace site_test
