/*
 * Creates every form of the program in one constructor. The main window comes first, then the
 * shared editor context, then each dialog through `create`, which also registers it with the main
 * window. The rest is wiring: pointers and callbacks that let dialogs open one another, write to
 * the status bar and redraw the plan, plus the main window's and plan editor's tables of dialogs.
 * Many callbacks hold `main`, `currentZone` or form pointers by reference or raw pointer, so they
 * stay valid only while this object and the workspace exist. The destructor clears the plan
 * editor's dialog table before the members are released.
 */
#include "modeller/plan/application_forms.h"

#include "modeller/engine_input/simulation_run.h"
#include "modeller/model/house_file.h"

#include <utility>

namespace pelmora {

namespace {

// Creates a dialog and hands it to the main window for its placement and help topic.
template <class Form, class... Args> std::unique_ptr<Form> create(TMainForm& main, Args&&... args) {
    // The returned `unique_ptr` owns the form; `main` receives only a raw pointer, so it holds no
    // ownership.
    auto form = std::make_unique<Form>(std::forward<Args>(args)...);
    main.addDialog(form.get());
    return form;
}

} // namespace

ApplicationForms::ApplicationForms(Workspace& workspace, platform::Services& services,
                                   const std::filesystem::path& executableFolder) {
    MainForm = std::make_unique<TMainForm>(workspace, services);
    // Must follow construction, before any dialog is made, since dialogs are built on `main`'s
    // parts such as its status bar and history.
    MainForm->FormCreate(executableFolder);
    // File reading and writing are handed in as hooks, so the main window calls them without
    // holding the file code itself.
    MainForm->HouseFiles.Read = [](HouseModel& model) { ReadHouseFile(model); };
    MainForm->HouseFiles.Write = [](const HouseModel& model) { WriteHouseFile(model); };
    TMainForm& main = *MainForm;
    HouseModel& model = workspace.model;
    // A reference into the selection, so dialogs given it read the zone current at each opening,
    // not the zone at start-up.
    const std::int32_t& currentZone = workspace.selection.CurrentZone;

    Editors = std::make_unique<EditorContext>(model, workspace.tables, workspace.buffers, workspace.selection,
                                              services.messages);
    // These hooks read `main`'s buttons and status bar at call time through a captured reference.
    Editors->main.InsertWindowDown = [&main] { return main.SBInsertWindow->isDown(); };
    Editors->main.InsertDoorDown = [&main] { return main.SBInsertDoor->isDown(); };
    Editors->main.ClearStatus = [&main] { main.StatusBar1->setPanelText(0, QString()); };
    // An editor's change of an element, and an edit of the plan, is judged at once by every check the
    // simulate command makes, on the house as its pass would leave it.
    Editors->judge = FaultsSimulateFinds;
    // The plan editor uses the same judge as the element editors, so a plan edit and an element
    // edit are held to one set of checks.
    main.planEditor().Judge = FaultsSimulateFinds;

    // The creation order.
    NewZoneForm = create<TNewZoneForm>(main, model, Editors->palette, services, currentZone, &main);
    DoorForm = create<TDoorForm>(main, *Editors, services, &main);
    // Passes `CurrentZone` directly; this is the same reference as `currentZone` above.
    InfoForm = create<TInfoForm>(main, model, workspace.tables, workspace.selection.CurrentZone,
                                 workspace.selection.DetailedReportOpen, services, &main);
    DefaultForm = create<TDefaultForm>(main, model, workspace.tables, services, *main.StatusBar1, &main);
    ZoneDetailForm = create<TZoneDetailForm>(main, model, services, currentZone, &main);
    AirFlowForm = create<TAirFlowForm>(main, model, services, currentZone, &main);
    SelectAllForm = create<TSelectAllForm>(main, Editors->palette, services, &main);
    ExtWallForm = create<TExtWallForm>(main, *Editors, services, &main);
    IntWallForm = create<TIntWallForm>(main, *Editors, services, &main);
    ExtFloorForm = create<TExtFloorForm>(main, *Editors, services, &main);
    CeilingForm = create<TCeilingForm>(main, *Editors, services, &main);
    RoofForm = create<TRoofForm>(main, *Editors, services, &main);
    SkylightForm = create<TSkylightForm>(main, *Editors, services, &main);
    GlazingForm = create<TGlazingForm>(main, *Editors, services, &main);
    IntCeilingForm = create<TIntCeilingForm>(main, *Editors, services, &main);
    ShadSchedForm = create<TShadSchedForm>(main, model, services, &main);
    AnalysisForm = create<TAnalysisForm>(main, model, main.history(), main.ratingTables(), main.ratingPanel(),
                                         services, &main);
    ProjectDetailsForm = create<TProjectDetailsForm>(main, model, services, main, &main);
    LocationForm = create<TLocationForm>(
        main, model, services, MainSiteLabels{main.LocationLabel, main.PCLabel, main.ClimateLabel}, &main);
    // These three search dialogs work through `LocationForm`, so it must be created before them.
    NameLocationForm = create<TNameLocationForm>(main, model, *LocationForm, &main);
    PCLocationForm = create<TPCLocationForm>(main, model, *LocationForm, &main);
    ClimateDetailsForm = create<TClimateDetailsForm>(main, model, *LocationForm, &main);
    ShortReportForm =
        create<TShortReportForm>(main, model, main.history(), main.ratingTables(), services, &main);
    DefaultWarningForm = create<TDefaultWarningForm>(main, model, services, &main);
    StairForm = create<TStairForm>(main, model, workspace.selection, services, &main);
    VertShadForm = create<TVertShadForm>(main, *Editors, services, &main);
    CustWinForm = create<TCustWinForm>(main, model, workspace.buffers, services, &main);
    TextFileForm = create<TTextFileForm>(main, services.help, &main);
    ObstructionForm = create<TObstructionForm>(main, model, Editors->clipboard, services, &main);
    FloorCoverForm = create<TFloorCoverForm>(main, *Editors, services, &main);
    TempDisplayForm = create<TTempDisplayForm>(main, model, services, &main);
    // Depends on the temperature display made just above, so the two must stay in this order.
    BinDataForm = create<TBinDataForm>(main, model, TempDisplayForm->display(), services, &main);
    // Shown beside the modal distribution dialog and usable while it is open, so it is their window.
    HistForm = create<THistForm>(main, BinDataForm->bins(), services, BinDataForm.get());
    HistForm2 = create<THistForm2>(main, BinDataForm->bins(), services, BinDataForm.get());
    SettingsForm = create<TSettingsForm>(main, model, services, &main);
    PicImportForm = create<TPicImportForm>(main, model, workspace.scale, services, main, &main);
    MagForm = create<TMagForm>(main, model, workspace.scale, services, main, &main);
    SnapForm = create<TSnapForm>(main, model, workspace.scale, services, main, &main);
    ToolsForm = create<TToolsForm>(main, services, &main);
    RValForm = create<TRValForm>(main, executableFolder, services, &main);
    InternalGainForm = create<TInternalGainForm>(main, model, services, *main.StatusBar1, &main);
    ApplianceForm = create<TApplianceForm>(main, model, services, currentZone, &main);
    // Shown beside the appliance dialog and usable while it is open, so it is that dialog's window.
    NonZonalEnergyForm = create<TNonZonalEnergyForm>(main, model, services, ApplianceForm.get());
    SimpleRForm = create<TSimpleRForm>(main, executableFolder, services, &main);
    SunPosForm = create<TSunPosForm>(main, executableFolder, services, &main);
    WaterForm = create<TWaterForm>(main, model, services, currentZone, &main);
    NonZonalWaterForm = create<TNonZonalWaterForm>(main, services, &main);
    WaterSourceForm = create<TWaterSourceForm>(main, services, &main);
    EnergySourceForm = create<TEnergySourceForm>(main, services, &main);
    AirGapForm = create<TAirGapForm>(main, executableFolder, services, &main);
    // Opened from the modal climate details dialog and usable beside it, so it is that dialog's window.
    ClimateSummaryForm = create<TClimateSummaryForm>(main, model, *LocationForm, ClimateDetailsForm.get());

    // The dialogs that open other dialogs.
    SettingsForm->InternalGainForm = InternalGainForm.get();
    ToolsForm->SimpleRForm = SimpleRForm.get();
    ToolsForm->RValForm = RValForm.get();
    ToolsForm->SunPosForm = SunPosForm.get();
    ToolsForm->AirGapForm = AirGapForm.get();
    // The schedule dialog edits the obstruction's monthly values in place through the reference it
    // is given.
    ObstructionForm->ShowSchedule = [form = ShadSchedForm.get()](ObstructionEditor::MonthlyShading& months) {
        form->Edit(months);
    };
    // The side buttons carry the bearings the compass shows for the four sides of the plan.
    ObstructionForm->SideBearings = [&main] {
        // The order is top, right, bottom, left, taken from the compass labels each time the
        // callback runs.
        return std::array<QString, 4>{main.NorthEB->text(), main.lbBearingRight->text(),
                                      main.lbBearingBottom->text(), main.lbBearingLeft->text()};
    };
    ApplianceForm->NonZonalEnergyForm = NonZonalEnergyForm.get();
    WaterForm->NonZonalWaterForm = NonZonalWaterForm.get();
    ZoneDetailForm->AirFlowForm = AirFlowForm.get();
    ZoneDetailForm->StairForm = StairForm.get();
    ZoneDetailForm->ApplianceForm = ApplianceForm.get();
    ZoneDetailForm->WaterForm = WaterForm.get();
    ZoneDetailForm->ExtFloorForm = ExtFloorForm.get();
    ZoneDetailForm->IntCeilingForm = IntCeilingForm.get();
    ZoneDetailForm->FloorCoverForm = FloorCoverForm.get();
    ZoneDetailForm->CeilingForm = CeilingForm.get();
    ZoneDetailForm->RoofForm = RoofForm.get();
    ZoneDetailForm->SkylightForm = SkylightForm.get();
    // Reads `currentZone` at click time, so the report opens on the zone current then.
    ZoneDetailForm->ShowDetailedReport = [report = InfoForm.get(), &currentZone] {
        report->ShowStartingOn(currentZone);
    };
    // Clears panel 0, the same panel the editors' `ClearStatus` clears.
    StairForm->ClearStatus = [&main] { main.StatusBar1->setPanelText(0, QString()); };
    AnalysisForm->TempDisplayForm = TempDisplayForm.get();
    TempDisplayForm->BinDataForm = BinDataForm.get();
    BinDataForm->HistForm = HistForm.get();
    BinDataForm->HistForm2 = HistForm2.get();

    DefaultForm->ExtWallForm = ExtWallForm.get();
    DefaultForm->IntWallForm = IntWallForm.get();
    DefaultForm->DoorForm = DoorForm.get();
    DefaultForm->ExtFloorForm = ExtFloorForm.get();
    DefaultForm->IntCeilingForm = IntCeilingForm.get();
    DefaultForm->FloorCoverForm = FloorCoverForm.get();
    DefaultForm->GlazingForm = GlazingForm.get();
    // The glazing and skylight editors reach the same custom-window dialog, each through its own
    // hook name.
    GlazingForm->editor().ShowCustomWindows = [form = CustWinForm.get()] { form->ShowModal(); };
    SkylightForm->editor().CustWinForm = [form = CustWinForm.get()] { form->ShowModal(); };
    GlazingForm->editor().ShowVerticalShading = [form = VertShadForm.get()] { form->ShowModal(); };
    GlazingForm->editor().ShowSchedule = [form = ShadSchedForm.get()](MonthlyPercent& months) {
        form->Edit(months);
    };
    // The schedule dialog reports in panel 0 with a heading and a file name.
    ShadSchedForm->SetStatus = [&main](const QString& head, const QString& file) {
        main.StatusBar1->setPanelFileText(0, head, file);
    };
    DefaultForm->CeilingForm = CeilingForm.get();
    DefaultForm->RoofForm = RoofForm.get();
    DefaultForm->SkylightForm = SkylightForm.get();
    // The plan is drawn inverting, so a level drawn once more would vanish: it is drawn afresh.
    DefaultForm->RedrawPlan = [&main] { main.RestoreAll(); };
    DefaultWarningForm->RedrawPlan = [&main] { main.RestoreAll(); };
    // A change of elements to the defaults is judged at once, by every check the simulate command makes.
    DefaultForm->JudgeElements = FaultsSimulateFinds;
    DefaultWarningForm->JudgeElements = FaultsSimulateFinds;
    // An editor opened from the defaults dialog changes existing elements through the warning dialog.
    for (ElementEditorForm* editor :
         {static_cast<ElementEditorForm*>(ExtWallForm.get()),
          static_cast<ElementEditorForm*>(IntWallForm.get()), static_cast<ElementEditorForm*>(DoorForm.get()),
          static_cast<ElementEditorForm*>(ExtFloorForm.get()),
          static_cast<ElementEditorForm*>(IntCeilingForm.get()),
          static_cast<ElementEditorForm*>(FloorCoverForm.get()),
          static_cast<ElementEditorForm*>(CeilingForm.get()), static_cast<ElementEditorForm*>(RoofForm.get()),
          static_cast<ElementEditorForm*>(SkylightForm.get())})
        editor->elementEditor().ShowDefaultWarning = [warning = DefaultWarningForm.get(), editor] {
            // Each lambda captures its own editor from this iteration, so the warning dialog is
            // shown for the element editor that asked.
            warning->ShowFor(editor->elementEditor());
        };
    // Glazing is wired apart from the loop because its hook sits on `editor()`, while the warning
    // still receives its `elementEditor()`.
    GlazingForm->editor().ShowDefaultWarning = [warning = DefaultWarningForm.get(),
                                                form = GlazingForm.get()] {
        warning->ShowFor(form->elementEditor());
    };

    // The main window's buttons.
    main.Dialogs.DefaultForm = DefaultForm.get();
    main.Dialogs.ObstructionForm = ObstructionForm.get();
    main.Dialogs.TextFileForm = TextFileForm.get();
    main.Dialogs.ToolsForm = ToolsForm.get();
    main.Dialogs.AnalysisForm = AnalysisForm.get();
    main.Dialogs.ProjectDetailsForm = ProjectDetailsForm.get();
    main.Dialogs.LocationForm = LocationForm.get();
    main.Dialogs.NameLocationForm = NameLocationForm.get();
    main.Dialogs.PCLocationForm = PCLocationForm.get();
    main.Dialogs.ShortReportForm = ShortReportForm.get();
    main.Dialogs.InfoForm = InfoForm.get();
    main.Dialogs.MagForm = MagForm.get();
    main.Dialogs.SnapForm = SnapForm.get();
    main.Dialogs.SettingsForm = SettingsForm.get();
    main.Dialogs.ApplianceForm = ApplianceForm.get();
    main.Dialogs.WaterForm = WaterForm.get();
    main.Dialogs.WaterSourceForm = WaterSourceForm.get();
    main.Dialogs.EnergySourceForm = EnergySourceForm.get();
    main.Dialogs.PicImportForm = PicImportForm.get();

    // Clicks on the plan.
    PlanDialogs = std::make_unique<ApplicationPlanDialogs>(model, workspace.selection);
    PlanDialogs->ExtWall = ExtWallForm.get();
    PlanDialogs->IntWall = IntWallForm.get();
    PlanDialogs->Door = DoorForm.get();
    PlanDialogs->NewZone = NewZoneForm.get();
    PlanDialogs->ZoneDetail = ZoneDetailForm.get();
    PlanDialogs->Stair = StairForm.get();
    PlanDialogs->Glazing = GlazingForm.get();
    PlanDialogs->Skylight = SkylightForm.get();
    // Set last, once every plan dialog above exists; the destructor resets it.
    main.planEditor().Dialogs = PlanDialogs.get();
}

ApplicationForms::~ApplicationForms() {
    // The members go in the reverse of their order; the plan editor must not reach its dialogs then.
    MainForm->planEditor().Dialogs = nullptr;
}

} // namespace pelmora
