/*
 * Shows the house site on a map of the country, with optional overlays for the climate zone of
 * every postcode, the postcodes of the current climate, and cities with a grid. It also shows the
 * site's details and a shielding choice that is written straight into the model. LocationMapBox
 * keeps two layers: a background picture loaded once from the root directory, and a transparent
 * drawing that RedrawMap clears and repaints whenever a view is toggled or the site is shown.
 * Hovering reads back the colour under the cursor to name the climate zone in the status bar, so
 * all painting is exact. Hiding the dialog closes its search and climate-details dialogs.
 */
#include "modeller/model/forms/location_form.h"

#include "common/file_lookup.h"
#include "modeller/model/forms/climate_details_form.h"
#include "modeller/model/forms/location_search_forms.h"
#include "modeller/model/model_error.h"
#include "modeller/platform/application.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <exception>

namespace pelmora {

namespace {

constexpr const char* kCaption = "Location";
constexpr const char* kCityFont = "Arial";
constexpr int kLegendFontSize = 8;
constexpr QSize kLegendSize{250, 490};
constexpr QSize kSingleLegendSize{250, 28};
constexpr int kGridRight = 629, kGridBottom = 525; // px, the ends of the grid lines

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

QColor colourOf(MapColour c) {
    return QColor(c.red, c.green, c.blue);
}

// Map drawing is exact: no antialiasing of shapes or text, so every pixel has its drawn colour.
void exactPainting(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
}

// The NoAntialias style strategy keeps glyph pixels in the pen's exact colour, matching
// exactPainting, so text never blends into colours that could be misread as a zone.
QFont boldFont(int pointSize) {
    QFont font(kCityFont, pointSize, QFont::Bold);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The same radius on both axes gives a circle centred on `at`; passing the fill colour as the
// outline too gives a plain disc of one colour.
void fillCircle(QPainter& painter, MapPixel at, int radius, const QColor& fill, const QColor& outline) {
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawEllipse(QPoint(at.x, at.y), radius, radius);
}

// Text with its top left corner at `at`.
void textAt(QPainter& painter, MapPixel at, const QString& text) {
    // drawText places the baseline at the point, so adding the ascent moves the text down to start
    // at at.y: with ascent 11, a point of (20, 30) draws the baseline at y 41.
    painter.drawText(QPoint(at.x, at.y + painter.fontMetrics().ascent()), text);
}

} // namespace

// Return and the keypad's Enter both count, as well as Escape; keyPressEvent treats all three as
// pressing OK.
bool IsEnterOrEscape(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// ---- The map -------------------------------------------------------------------------------------

LocationMapBox::LocationMapBox(QWidget* parent)
    : QWidget(parent), drawing_(kMapWidth, kMapHeight, QImage::Format_ARGB32) {
    // The overlay layer starts fully transparent, so only the picture shows until RedrawMap paints
    // into it.
    drawing_.fill(Qt::transparent);
    setFixedSize(kMapWidth, kMapHeight);
    // Tracking makes mouseMoveEvent fire with no button held, which keeps the status bar readout
    // live.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
}

void LocationMapBox::setPicture(const QImage& picture) {
    // Converting to RGB32 makes every picture pixel opaque, so pixelColour reads plain colours
    // from it.
    picture_ = picture.convertToFormat(QImage::Format_RGB32);
    update();
}

// An overlay pixel wins only when fully opaque; transparent overlay pixels fall back to the
// picture. Points outside both images give white, for example (-1, 5) gives 255, 255, 255.
MapColour LocationMapBox::pixelColour(int x, int y) const {
    QRgb rgb = qRgb(255, 255, 255);
    if (drawing_.valid(x, y) && qAlpha(drawing_.pixel(x, y)) == 255)
        rgb = drawing_.pixel(x, y);
    else if (picture_.valid(x, y))
        rgb = picture_.pixel(x, y);
    return {static_cast<std::uint8_t>(qRed(rgb)), static_cast<std::uint8_t>(qGreen(rgb)),
            static_cast<std::uint8_t>(qBlue(rgb))};
}

// Composites the layers as paintEvent does, but into an off-screen image that starts white when no
// picture has been loaded.
QImage LocationMapBox::shown() const {
    QImage image(kMapWidth, kMapHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    painter.drawImage(0, 0, drawing_);
    return image;
}

// White first, then the picture, then the overlay, so drawn marks always sit on top.
void LocationMapBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    painter.drawImage(0, 0, drawing_);
}

void LocationMapBox::mouseMoveEvent(QMouseEvent* event) {
    // The widget is fixed to the map's size, so widget coordinates are map pixel coordinates.
    emit mouseMoved(event->position().toPoint());
}

ClimateLegendBox::ClimateLegendBox(QSize size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
}

void ClimateLegendBox::setEntries(std::vector<Entry> entries, const TClimateZoneNames& names) {
    entries_ = std::move(entries);
    names_ = names;
    update();
}

void ClimateLegendBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    exactPainting(painter);
    painter.setFont(boldFont(kLegendFontSize));
    // Each entry draws a disc in its zone's colour at `at`, then "zone name" in black, 10 px right
    // of and 6 px above the disc's centre; the zone number indexes ClimateZoneColours directly.
    for (const Entry& e : entries_) {
        const QColor colour = colourOf(ClimateZoneColours[static_cast<std::size_t>(e.zone)]);
        fillCircle(painter, e.at, kLegendMarkRadius, colour, colour);
        painter.setPen(Qt::black);
        textAt(painter, {e.at.x + 10, e.at.y - 6}, QString::number(e.zone) + " " + q(names_(e.zone)));
    }
}

// ---- The dialog ----------------------------------------------------------------------------------

TLocationForm::TLocationForm(HouseModel& model, platform::Services& services, MainSiteLabels mainLabels,
                             QWidget* parent)
    : platform::Dialog(services.help, parent), model_(model), services_(services), main_(mainLabels) {
    setObjectName("LocationForm");
    setWindowTitle(kCaption);
    // Non-modal so the main window stays usable; showEvent refreshes the contents each time it
    // appears.
    setModal(false);
    build();
}

void TLocationForm::build() {
    PaintBox1 = new LocationMapBox(this);
    PaintBox1->setObjectName("PaintBox1");
    LegendPanel = new ClimateLegendBox(kLegendSize, this);
    LegendPanel->setObjectName("LegendPanel");
    // Both legends start hidden; RedrawMap and ShowSingleLegend decide when they appear.
    LegendPanel->hide();
    SingleLegendPanel = new ClimateLegendBox(kSingleLegendSize, this);
    SingleLegendPanel->setObjectName("SingleLegendPanel");
    SingleLegendPanel->hide();
    // The legends keep their room while hidden, so the dialog keeps its size beside the desktop's edge.
    for (QWidget* legend : {static_cast<QWidget*>(LegendPanel), static_cast<QWidget*>(SingleLegendPanel)}) {
        QSizePolicy policy = legend->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        legend->setSizePolicy(policy);
    }

    const auto siteLabel = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(150);
        return l;
    };
    LocationLabel = siteLabel("LocationLabel");
    PCLabel = siteLabel("PCLabel");
    LatLabel = siteLabel("LatLabel");
    LongLabel = siteLabel("LongLabel");
    ClimateFileLabel = siteLabel("ClimateFileLabel");

    const auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new platform::SpeedButton(caption, hint, this);
        b->setObjectName(name);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        return b;
    };
    SearchPostCodeSB =
        button("SearchPostCodeSB", "Find location from Post Code", "Find location from Post Code");
    SearchNameSB = button("SearchNameSB", "Select Location by Name", "Select Location by Name");
    DisplayClimateSB = button("DisplayClimateSB", "Show climate details", "Show climate details");
    // The three view buttons start with no caption; showButtons sets their text from the state of
    // Views.
    AllClimates = button("AllClimates", "", "Show the climate zones of every postcode");
    CurrentClimate = button("CurrentClimate", "", "Show the postcodes of the current climate");
    ShowCities = button("ShowCities", "", "Show the cities");
    OKSB = button("OKSB", "  OK", "Close");
    HelpButton = button("HelpButton", "Help", "Help");
    ShieldingCB = new QComboBox(this);
    ShieldingCB->setObjectName("ShieldingCB");
    // Items are added in table order, so a combo index is also an index into kShieldingItems,
    // which FormShow and ShieldingCBChange rely on.
    for (const ShieldingItem& item : kShieldingItems)
        ShieldingCB->addItem(QString::fromUtf8(item.name.data(), static_cast<int>(item.name.size())));
    // Two panels: panel 0 holds the map position readout, panel 1 the climate zone under the
    // cursor.
    StatusBar1 = new platform::PanelStatusBar({300, 300}, this);
    showButtons();

    auto* site = new QGroupBox("Site", this);
    auto* grid = new QGridLayout(site);
    int row = 0;
    // Each row pairs a caption in column 0 with its site label in column 1.
    for (auto [caption, label] : {std::pair{"Location", LocationLabel},
                                  {"Post Code", PCLabel},
                                  {"Latitude", LatLabel},
                                  {"Longitude", LongLabel},
                                  {"Climate File", ClimateFileLabel}}) {
        grid->addWidget(new QLabel(caption, site), row, 0);
        grid->addWidget(label, row++, 1);
    }
    auto* side = new QVBoxLayout;
    side->addWidget(site);
    for (QWidget* w : std::initializer_list<QWidget*>{SearchPostCodeSB, SearchNameSB, DisplayClimateSB,
                                                      AllClimates, CurrentClimate, ShowCities}) {
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        side->addWidget(w);
    }
    side->addWidget(new QLabel("Shielding", this));
    side->addWidget(ShieldingCB);
    side->addWidget(SingleLegendPanel);
    side->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(HelpButton);
    buttons->addStretch();
    buttons->addWidget(OKSB);
    side->addLayout(buttons);

    auto* top = new QHBoxLayout;
    top->addWidget(PaintBox1, 0, Qt::AlignTop);
    top->addWidget(LegendPanel, 0, Qt::AlignTop);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(StatusBar1);

    // Every button handler is wrapped by platform::guarded with the message service, so an
    // exception in a click handler goes to that service.
    const auto on = [this](QAbstractButton* b, auto handler) {
        connect(b, &QAbstractButton::clicked, this, platform::guarded(services_.messages, handler));
    };
    on(SearchPostCodeSB, [this] { SearchPostCodeSBClick(); });
    on(SearchNameSB, [this] { SearchNameSBClick(); });
    on(DisplayClimateSB, [this] { DisplayClimateSBClick(); });
    on(AllClimates, [this] { AllClimatesClick(); });
    on(CurrentClimate, [this] { CurrentClimateClick(); });
    on(ShowCities, [this] { ShowCitiesClick(); });
    on(OKSB, [this] { OKSBClick(); });
    // Every choice goes into the site at once, the shielding as well.
    connect(ShieldingCB, &QComboBox::activated, this, [this] { ShieldingCBChange(); });
    on(HelpButton, [this] { HelpButtonClick(); });
    connect(PaintBox1, &LocationMapBox::mouseMoved, this, [this](QPoint p) { PaintBox1MouseMove(p); });
}

// Runs one step and shows any exception it throws, so a failure in one step of FormShow does not
// stop the steps after it.
template <class Step> void TLocationForm::reported(Step step) {
    try {
        step();
    } catch (...) {
        platform::showEscapedError(&services_.messages, std::current_exception());
    }
}

// Called after every toggle so the three captions follow the current views.
void TLocationForm::showButtons() {
    const auto caption = [](std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
    };
    AllClimates->setText(caption(Views.allClimatesCaption()));
    CurrentClimate->setText(caption(Views.currentClimateCaption()));
    ShowCities->setText(caption(Views.citiesCaption()));
}

void TLocationForm::showEvent(QShowEvent* event) {
    platform::Dialog::showEvent(event);
    FormShow();
}

// Order matters: the site labels and shielding come from the model first, the zone names are read
// before anything draws a legend, and the picture is loaded before the map is redrawn. Each of
// these steps is reported on its own, so a missing picture still lets the overlays be drawn.
void TLocationForm::FormShow() {
    ShowSite(true);
    ShieldingCB->setCurrentIndex(ShieldingItemFor(model_.ShieldingFactor));
    reported([this] { ClimateZoneNames = ReadClimateZoneNames(model_.RootDir); });
    reported([this] { loadPicture(); });
    reported([this] { RedrawMap(); });
}

void TLocationForm::loadPicture() {
    // The picture is loaded only once; later showings reuse it.
    if (PaintBox1->hasPicture()) return;
    // The file is found without regard to case; `name` is built only to show the expected path in
    // the error message.
    const auto file = common::findCaseInsensitive(model_.RootDir, kLocationMapPicture);
    const std::string name =
        (std::filesystem::path(model_.RootDir) / std::string(kLocationMapPicture)).string();
    if (!file) throw ModelError("The location map " + name + " does not exist");
    const QImage picture(QString::fromStdString(file->string()));
    if (picture.isNull()) throw ModelError("The location map " + file->string() + " cannot be read");
    PaintBox1->setPicture(picture);
}

// With shown false, every site label is blanked, here and on the main window. The main window's
// labels are optional and are skipped when null.
void TLocationForm::ShowSite(bool shown) {
    const QString location = shown ? q(model_.LocationName) : QString();
    const QString postcode = shown ? q(PostcodeText(model_.Postcode)) : QString();
    const QString climate = shown ? q(model_.ClimateFileName) : QString();
    LocationLabel->setText(location);
    PCLabel->setText(postcode);
    LatLabel->setText(shown ? q(SiteDegrees(model_.Latitude, true)) : QString());
    LongLabel->setText(shown ? q(SiteDegrees(model_.Longitude, true)) : QString());
    ClimateFileLabel->setText(climate);
    if (main_.LocationLabel) main_.LocationLabel->setText(location);
    if (main_.PCLabel) main_.PCLabel->setText(postcode);
    if (main_.ClimateLabel) main_.ClimateLabel->setText(climate);
    if (isVisible()) reported([this] { RedrawMap(); });
}

void TLocationForm::RedrawMap() {
    // The overlay is edited in place and cleared, so overlays from earlier views disappear.
    QImage& drawing = PaintBox1->drawing();
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        exactPainting(painter);
        // Whatever cannot be drawn (a table that cannot be read) leaves the site's dot on the map.
        try {
            // Overlays are drawn in this order and the site dot last, so the dot is always on top.
            if (Views.CurrentClimate) ShowCurrentClimate(painter);
            if (Views.AllClimates) ShowAllClimates(painter);
            if (Views.Cities) ShowCities1(painter);
        } catch (...) {
            DisplayLocationDot(painter, model_.Latitude, model_.Longitude);
            PaintBox1->update();
            // Rethrowing lets the caller report the error; the legend visibility below is then
            // left as it was.
            throw;
        }
        DisplayLocationDot(painter, model_.Latitude, model_.Longitude);
    }
    // The full legend shows only with the all-climates view. The single legend is hidden when the
    // current-climate view is off; otherwise ShowSingleLegend has already set it.
    LegendPanel->setVisible(Views.AllClimates);
    if (!Views.CurrentClimate) SingleLegendPanel->hide();
    PaintBox1->update();
}

void TLocationForm::DisplayLocationDot(QPainter& painter, double latitude, double longitude) {
    // A zero latitude or longitude means there is no site, so no dot is drawn.
    if (latitude == 0.0 || longitude == 0.0) return;
    // MapPosition takes the longitude first.
    fillCircle(painter, MapPosition(longitude, latitude), kLocationDotRadius, colourOf(kLocationDotColour),
               Qt::black);
}

void TLocationForm::ShowCities1(QPainter& painter) {
    const std::vector<TCity> cities = LoadCities1(model_.RootDir);
    const QColor grid = colourOf(kGridColour);
    // A white dotted line marks the tropic across the map, out to kGridRight.
    const int tropic = MapPosition(kMapWestLongitude, kTropicLatitude).y;
    painter.setPen(QPen(Qt::white, 0, Qt::DotLine));
    painter.drawLine(0, tropic, kGridRight, tropic);
    painter.setPen(QPen(grid, 0, Qt::SolidLine));
    // Nine meridians, from 115 to 155 degrees in steps of 5, each running from the top down to
    // kGridBottom.
    for (int longitude = 115; longitude <= 155; longitude += 5) {
        const int x = MapPosition(longitude, -kMapNorthLatitude).x;
        painter.drawLine(x, 0, x, kGridBottom);
    }
    // Seven parallels, from -10 to -40 degrees in steps of 5.
    for (int latitude = -10; latitude >= -40; latitude -= 5) {
        const int y = MapPosition(kMapWestLongitude, latitude).y;
        painter.drawLine(0, y, kGridRight, y);
    }
    for (const TCity& city : cities) {
        const MapPixel at = MapPosition(city.Longitude, city.Latitude);
        fillCircle(painter, at, CityDotRadius(city.SizeClass), Qt::black, Qt::black);
        // The font is set before the name is measured, so CityLabelPosition gets the width the
        // label will actually have.
        painter.setFont(boldFont(CityLabelSize(city.SizeClass)));
        painter.setPen(Qt::black);
        const QString name = q(city.Name);
        textAt(painter,
               CityLabelPosition(city.PositionCode, at, painter.fontMetrics().horizontalAdvance(name)), name);
    }
}

// Re-reads the postcode table on every redraw and marks each postcode, then lays out legend
// entries for zones 1 to kClimateZoneCount at their LegendPosition.
void TLocationForm::ShowAllClimates(QPainter& painter) {
    for (const MapMark& mark : AllClimateMarks(ReadClimatePostcodes(model_.RootDir))) {
        const QColor colour = colourOf(ClimateZoneColours[static_cast<std::size_t>(mark.zone)]);
        fillCircle(painter, mark.at, kClimateMarkRadius, colour, colour);
    }
    std::vector<ClimateLegendBox::Entry> entries;
    for (int zone = 1; zone <= kClimateZoneCount; ++zone) entries.push_back({zone, LegendPosition(zone)});
    LegendPanel->setEntries(std::move(entries), ClimateZoneNames);
}

void TLocationForm::ShowCurrentClimate(QPainter& painter) {
    // The zone stays 0 when no postcode matches the climate file, which hides the single legend;
    // otherwise it is the zone of the last mark drawn.
    int zone = 0;
    for (const MapMark& mark :
         CurrentClimateMarks(ReadClimatePostcodes(model_.RootDir), model_.ClimateFileName)) {
        const QColor colour = colourOf(ClimateZoneColours[static_cast<std::size_t>(mark.zone)]);
        fillCircle(painter, mark.at, kClimateMarkRadius, colour, colour);
        zone = mark.zone;
    }
    ShowSingleLegend(zone);
}

void TLocationForm::ShowSingleLegend(int zone) {
    SingleLegendPanel->setVisible(zone != 0);
    if (zone == 0) return;
    // A single entry, centred vertically: x is kLegendMarkRadius + 2 and y is 28 / 2 = 14.
    SingleLegendPanel->setEntries({{zone, {kLegendMarkRadius + 2, kSingleLegendSize.height() / 2}}},
                                  ClimateZoneNames);
}

// Each toggle flips one view, refreshes the captions, then redraws; a redraw error goes through
// the guarded click handler.
void TLocationForm::AllClimatesClick() {
    Views.toggleAllClimates();
    showButtons();
    RedrawMap();
}

void TLocationForm::CurrentClimateClick() {
    Views.toggleCurrentClimate();
    showButtons();
    RedrawMap();
}

void TLocationForm::ShowCitiesClick() {
    Views.toggleCities();
    showButtons();
    RedrawMap();
}

// The zone comes from the colour under the cursor, overlays included. A colour that is not a zone
// colour gives 0 and clears panel 1.
void TLocationForm::PaintBox1MouseMove(QPoint position) {
    StatusBar1->setPanelText(0, q(MapPositionReadout(position.x(), position.y())));
    const int zone = ClimateZoneOfColour(PaintBox1->pixelColour(position.x(), position.y()));
    StatusBar1->setPanelText(1, zone == 0 ? QString() : q(ClimateZoneReadout(zone, ClimateZoneNames)));
}

// The two search dialogs exclude each other: opening one closes the other. If the wanted dialog is
// null, nothing opens.
void TLocationForm::SearchPostCodeSBClick() {
    if (NameLocationForm) NameLocationForm->close();
    if (!PCLocationForm) return;
    // Shown anew, the search starts from the site; asked for again while it is open, it keeps its
    // choice and takes the next keys as a new search.
    PCLocationForm->show();
    PCLocationForm->raise();
    PCLocationForm->ReadyForTyping();
}

void TLocationForm::SearchNameSBClick() {
    if (PCLocationForm) PCLocationForm->close();
    if (!NameLocationForm) return;
    NameLocationForm->show();
    NameLocationForm->raise();
    NameLocationForm->ReadyForTyping();
}

void TLocationForm::DisplayClimateSBClick() {
    if (!ClimateDetailsForm) return;
    ClimateDetailsForm->setWindowTitle(q(model_.ClimateFileName));
    // The title is set even when there is no climate file, but the details are shown modally only
    // when a file is named.
    if (!model_.ClimateFileName.empty()) ClimateDetailsForm->exec();
}

void TLocationForm::ShieldingCBChange() {
    const int item = ShieldingCB->currentIndex();
    // When the factor is unchanged nothing is written, so the results are not marked stale for no
    // reason.
    if (item < 0) return; // with no item selected the factor stays
    const double factor = kShieldingItems[static_cast<std::size_t>(item)].factor;
    if (factor == model_.ShieldingFactor) return;
    model_.ShieldingFactor = factor;
    // A new shielding factor makes the model's earlier results out of date.
    model_.ResultsCurrent = false;
}

void TLocationForm::OKSBClick() {
    // The combo's current choice is applied again before closing, so OK always leaves the model
    // matching the combo.
    ShieldingCBChange();
    close();
}

void TLocationForm::FormClose() {
    CloseSiteDialogs();
}

void TLocationForm::CloseSiteDialogs(const QWidget* keep) {
    for (QWidget* dialog :
         std::initializer_list<QWidget*>{NameLocationForm, PCLocationForm, ClimateDetailsForm})
        if (dialog && dialog != keep) dialog->close();
}

// Hiding the dialog, including closing it, closes its child dialogs first.
void TLocationForm::hideEvent(QHideEvent* event) {
    FormClose();
    platform::Dialog::hideEvent(event);
}

void TLocationForm::keyPressEvent(QKeyEvent* event) {
    // Enter, Return and Escape all act as OK: they apply the shielding and close. Every other key
    // goes to the base dialog.
    if (!IsEnterOrEscape(event)) return platform::Dialog::keyPressEvent(event);
    OKSBClick();
}

} // namespace pelmora
