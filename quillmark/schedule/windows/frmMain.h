#pragma once

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/vb/VbDate.h"
#include "quillmark/schedule/ScheduleScene.h"
#include "quillmark/schedule/ScheduleView.h"
#include "quillmark/components/ScheduleLinks.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

class ClsResourseS;
class Connection;
class QCalendarWidget;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class MinuteTimer;
class QTimer;
class RichTextBox;
class QAction;
class ScheduleCanvas;
class ScrollBar;

// The main window: the schedule grid of a day (one column per active resource) or of one
// resource over a week or a month, with the calendar, the toolbar and the menus.
//
// The grid is a model: Pic, PicMargin, PicHeader and PicScale each paint a ScheduleSurface that
// holds their control arrays (rule lines, headers, the time line, the boxes) in twips; the
// widgets only paint them and route the mouse. Every pane and control keeps its own twips
// geometry (TwipsLeft, TwipsWidth ... of Twips.h), which the layout reads and writes.
//
// The windows of the other subsystems reach it only as the ScheduleView it implements.
class frmMain : public PredeclaredForm<frmMain>, public ScheduleView
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // --- controls: toolbar and left-hand panel ---
    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuWindows = nullptr;
    QMenu *mnuExtras = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuExtraReport = nullptr;
    QAction *hypextraReport = nullptr;
    QWidget *client = nullptr;  // everything below the menu bar
    QLabel *imaTB = nullptr;
    ControlArray<QLabel> ImaMenu{QStringLiteral("ImaMenu")};
    QLabel *ImaCalBg = nullptr;
    QCalendarWidget *Calendar = nullptr;
    ControlArray<QLabel> lblCalNav{QStringLiteral("lblCalNav")};
    QLabel *lblScheduleDay = nullptr;
    QLabel *lblWLHeader = nullptr;
    QLabel *lblWLEmployee = nullptr;
    QLabel *lblDetailHeader = nullptr;
    RichTextBox *txtAppDetails = nullptr;
    QListWidget *lstEmployee = nullptr;
    RichTextBox *rtfNotes = nullptr;
    QCheckBox *Check1 = nullptr;
    // The minute timer: its job runs at the start of every minute of the clock.
    MinuteTimer *TimerReminder = nullptr;

    // --- controls: the schedule panes ---
    QWidget *PicOuter = nullptr;
    ScheduleCanvas *PicScale = nullptr;
    ScheduleCanvas *PicHeader = nullptr;
    ScheduleCanvas *PicMargin = nullptr;
    ScheduleCanvas *Pic = nullptr;
    ScrollBar *VScroll = nullptr;
    ScrollBar *HScroll = nullptr;
    QWidget *PicScrHide = nullptr;

    // The models the panes paint.
    ScheduleSurface PicSurface{QStringLiteral("Pic")};
    ScheduleSurface PicMarginSurface{QStringLiteral("PicMargin")};
    ScheduleSurface PicHeaderSurface{QStringLiteral("PicHeader")};
    ScheduleSurface PicScaleSurface{QStringLiteral("PicScale")};

    // --- window variables ---
    bool bolShowSales = false;
    bool bolShowApps = false;
    bool bolViewKeyHeld = false;
    QStringList strResourceNames;

    // --- start-up and shut-down ---
    void Form_Load() override;
    void Form_Unload(int &Cancel) override;
    void Form_Resize();

    // --- resources ---
    void StoreResources();
    std::shared_ptr<ClsResourseS> GetResources() const { return m_resources; }
    void ClearResources() { m_resources.reset(); }

    // --- grid geometry ---
    void SetTimeRefs();
    void ScheduleLoad(int cols);
    void UnLoadSchedule();
    void UnLoadHeaders();
    void SetSizes(int cols);
    void SetMarginFontSize();
    void ScrollSliderToTime();
    void ShowTimeLine();

    // --- redraw and navigation ---
    void ChangeView(bool ReDrawGrid, bool DontDrawApps);
    void Calendar_DateClick();
    void lblCalNav_Click(int Index);
    void Check1_Click();
    void lstEmployee_Click();
    void ShowAppointments();
    void ShowWeeklyAppointments(const QString &StartDate, int EmployeeID, int cols);

    // --- clicks and pointer on the grid ---
    void Pic_MouseDown(int Button, int Shift, float X, float Y);
    void Pic_MouseMove(int Button, int Shift, float X, float Y);
    void lblHeader_Click(int Index);

    // --- selecting and opening an appointment box ---
    void lblApp_Click(int Index);
    void lblApp_DblClick(int Index);
    // After a redraw: the details pane follows its appointment to the box that now shows it (in
    // the column it was in, when it still has a box there), or is emptied when no box shows it.
    void RefreshAppDetails();

    // --- zoom pad ---
    void PicScale_MouseDown(int Button, int Shift, float X, float Y);
    void PicScale_MouseMove(int Button, int Shift, float X, float Y);
    void PicScale_MouseUp(int Button, int Shift, float X, float Y);
    void ScaleFit();

    // --- daily notes ---
    void ShowDailyNote();
    void rtfNotes_KeyUp(int KeyCode, int Shift);

    // --- appointment boxes ---
    void AddAppointmentLabel(const QString &Task, float Duration, int ID, const QString &ReminderTime, int mCol,
                             bool Paid);
    void UnloadAppointmentLabels();
    void UpdateAppointmentLabel(const QString &Task, int x, int y, int Duration, const QString &ReminderTime,
                                int mCol);
    void DeleteAppointmentLabel(int index);
    // The row of a time of day on the grid (fractional; 0 when it is not on a 5-minute mark).
    static float TimeToRows(const QVariant &t);
    // The same for a finish time: midnight is the end of the day.
    static float FinishToRows(const QVariant &t);
    // The header of a day column of the week and month views, by the column's width.
    static QString WeekHeaderText(const QDate &day, int cellWidth);

    // --- unavailable times ---
    void UnavailableTimes();
    void UnavailableWeeklyTimes(const QString &StartDate, int EmployeeID);
    void AddUnavialLabel(int index, int column, float top, float height);
    void RemoveAllUnavailLabel();

    // --- sale markers ---
    void UnloadAllSales();
    void ShowDailySales();
    void ShowWeeklySales(int EmployeeID);

    // --- appointment time rows ---
    bool AddAppointment(int EmployeeID, int ShareAppID, int TaskID, const QString &Task, const QString &StartTime,
                        const QString &Duration, const QString &Thedate, const QString &ReminderTime, int mCol,
                        int ReminderSound, bool bolVoice, int mType);
    void UpdateAppointment(int EmployeeID, int ShareAppID, int TaskID, const QString &Task, const QString &StartTime,
                           const QString &Duration, const QString &Thedate, const QString &ReminderTime, int mCol);
    void DeleteAppointment(bool bDontRefresh);
    // The first day of the week and month views: the selected day less three days.
    static VbDate WeekViewStartDate(const QDate &selected);

    // --- toolbar, skin and menu pictures ---
    void SetFormMainSkin();
    void ResetMenu();
    void ResetViewMenu();
    void imaTB_MouseMove(int Button, int Shift, float X, float Y);
    void ImaMenu_MouseDown(int Index, int Button, int Shift, float X, float Y);
    void ImaMenu_MouseMove(int Index, int Button, int Shift, float X, float Y);
    // The button last highlighted; -1 when the pointer last left the buttons.
    int HoverIndex() const { return m_hoverIndex; }
    // How many times a picture was loaded into a toolbar button since the window was built.
    int ButtonPaints(int index) const { return m_buttonPaints.value(index); }

    // --- Windows menu: the user accounts (for administrators) and the resource order ---
    void mnuPermissions_Click();
    void mnuOrder_Click();

    // --- the other menu commands ---
    void mnuImport_Click();
    void mnuExport_Click();
    void mnuNetwork_Click();
    void mnuIntance_Click();
    void mnuExit_Click();
    void mnuWaitingList_Click();
    void mnuReports_Click();
    void mnuMarketing_Click();
    void mnuSMSTracking_Click();
    void mnuSickDay_Click();
    void mnuOverlappings_Click();
    void mnSettings_Click();
    void mnuName_Click();
    void mnuLetterHead_Click();
    void mnuExtraReport_Click();
    void mnuSpeech_Click();
    void mnuSounds_Click();
    void mnuSyncClock_Click();
    void mnuCalc_Click();
    void mnuBackUp_Click();
    void mnuDatabaseOptions_Click();
    void mnuUpdate_Click();
    void mnuHelpDoc_Click();
    void mnuTour_Click();
    void mnuTips_Click();
    void mnuAbout_Click();

    // The folder name an answer to Create Instance gives: the characters no folder name can hold
    // and control characters removed.
    static QString InstanceFolderName(const QString &answer);

    // --- shortcut keys (the window sees every key before its controls do) ---
    void Form_KeyDown(int KeyCode, int Shift);
    void Form_KeyUp(int KeyCode, int Shift);

    // The minute-timer job (the Timer event of TimerReminder).
    void TimerReminder_Timer();
    // Raises the reminders due this minute, counts down to the next SMS reply check, redraws.
    void FaciliateReminders();
    // Starts a sound file playing and returns at once.
    void PlayWav(const QString &path);
    // Fetches the SMS replies into reply.txt and imports them (CheckSMSReplies, below).
    // Stores the lines of a reply file the SMS library wrote, cancels the confirmed appointments
    // their senders answered "No", and deletes the file once every line is stored.
    void ImportSMSReplies(const QString &replyFile);
    // Records the customer's cancellation of an appointment and deletes it from the schedule.
    void SMSAutoCancel(int MsgID, int lngCustmerID, int lngShareAppID);

    // The refresh period read from timer.txt at start-up, when the refresh loop was chosen.
    std::optional<int> RefreshPeriod() const { return m_refreshPeriod; }
    // The period a timer.txt text gives; VbError when it is empty, not a number or too big.
    static int ParseRefreshPeriod(const QString &text);

    // The window's state as the layout record writes it: 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;

    // --- the schedule as the other subsystems reach it ---
    bool IsShown() const override;
    QDate ShownDay() const override;
    void ShowDay(const QDate &day, bool redrawGrid) override;
    void Redraw(bool redrawGrid) override;
    void ReloadResources() override;
    void Repaint() override;
    void ApplySettings() override;
    std::shared_ptr<ClsResourseS> Resources() const override { return m_resources; }
    bool WeekView() const override;
    void SetWeekView(bool week) override;
    int WeekViewResource() const override;
    void MarkNextCustomer(bool marked) override;
    int BoxOf(const QString &sharedAppID, bool asNumber) const override;
    void SelectBox(int index) override { lblApp_Click(index); }
    void OpenBox(int index) override { lblApp_DblClick(index); }
    void CheckSMSReplies() override;

    // Test seams: a failure raised at a numbered redraw step, and the job the refresh loop runs.
    static void setRedrawFailureForTests(int step) { s_failAtStep = step; }
    static void setTimerJobForTests(std::function<void()> job) { s_timerJob = std::move(job); }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void installKeyPreview();
    // Shows frmAuthorise modally after clearing its result; the level of a sign-in made in this
    // showing, 0 for none. The caller unloads frmAuthorise.
    int Reauthorise();
    enum class LinkedShow { Modal, ModalUnloaded, Modeless };
    // Shows a window of another subsystem reached by its name; nothing when none is registered.
    void ShowLinked(const QString &name, LinkedShow how, const ScheduleLink &link = ScheduleLink());
    void buildToolbar();
    void buildPanes();
    void routeGridMouse(int kind, int button, int shift, int x, int y, const SceneElement *hit);
    // The date of a column of the week and month views: the calendar's date plus column - 3 days.
    VbDate ColumnDate(int column) const;
    // The resource of the week and month views (the one selected in lstEmployee) or of a day
    // column; VbError when there is none.
    int ViewResourceID(int column) const;
    // Shows the editor prepared with the link until it closes other than back from checkout, then
    // unloads it; failures while it is shown are passed over.
    void RunEditor(const ScheduleLink &link);
    void OpenEditorAt(int column, int sharedAppID);
    void OpenSlotChooser(float X, float Y);
    void ToolbarHitTest(int Button, float x, float y);
    // A toolbar button pressed from the keyboard (Space or Enter on the focused button), as a
    // click on it.
    void PressToolbarButton(int index);
    void HighlightButton(int index);
    void PressWindowButton(int index);
    void PressViewButton(int index);
    void setHoverIndex(int index);
    void SetMenuBitmaps();
    // Sizes the picture boxes to their surfaces and repaints them.
    void syncPanes();
    // Removes one run-time element of a control array; element 0 and missing elements stay.
    void UnloadControl(ScheduleSurface &surface, const QString &name, int index);
    void ShowHeaders(const QStringList &captions = QStringList());
    void RefreshLoop(int Seconds);
    // Plays a media reminder's file in a fresh media window.
    void ShowMedia(const QString &path);
    bool CanPlayWavs();
    QString SkinPicture(const QString &name) const;
    void LoadButtonPicture(int index, const QString &file);
    void VScroll_Change();
    void HScroll_Change();
    // Moves the vertical bar by its small change for every notch (120) of wheel turn, up for a
    // turn away from the user; nothing while the bar is hidden.
    void ScrollByWheel(int angleDelta);
    void redrawStep(int step);
    void ensureUnavailTemplates();
    SceneElement *LoadSaleMarker(int index);
    void ShadeColumn(const std::optional<QVariantMap> &week, const QDate &day, int column, int &blocks);
    void ShowNotAvailable(int count, int column, int top);
    QString LayoutRecord() const;
    void ApplyLayoutRecord(const QString &record);

    std::shared_ptr<ClsResourseS> m_resources;
    // The drag state of the grid: the pointer's last position (whole twips) and the values the
    // vertical and horizontal scroll bar are to take.
    int m_dragLastX = 0;
    int m_dragLastY = 0;
    int m_dragVScroll = 0;
    int m_dragHScroll = 0;
    int m_pressedBox = 0;     // the box label a press went down on, for its click
    int m_pressedHeader = -1; // the same for a column header
    int m_scaleMoves = 0;     // left-button calls of the zoom pad, one in six dropped
    int m_hoverIndex = 0;
    int m_detailsAppID = 0;    // the appointment the details pane shows (0: none)
    int m_detailsColumn = -1;  // the column of the box it was picked in
    bool bolOffToolbar = false;
    QHash<int, int> m_buttonPaints;
    bool m_noteSaveFailed = false;
    std::optional<int> m_refreshPeriod;
    int m_windowStateOnClose = 0;
    int m_wheelRest = 0; // wheel turn short of a notch, kept for the next event
    // The index of the last day column of the week or month view, by the zoom pad's marker.
    int WeekViewColumns() const;
    int m_gridCols = -1; // the index of the last column of the grid as last built

    static inline int s_failAtStep = 0;
    static inline std::function<void()> s_timerJob;
};
