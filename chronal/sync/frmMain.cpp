#include "chronal/sync/frmMain.h"

#include "platform/forms/WholeTextTips.h"

#include "chronal/sync/API.h"
#include "chronal/sync/AutoSchedule.h"
#include "chronal/sync/Global.h"
#include "chronal/sync/Registry.h"
#include "chronal/sync/SockHelper.h"
#include "chronal/sync/SystemFormat.h"
#include "chronal/sync/TimeClient.h"
#include "chronal/sync/TimeResponders.h"
#include "chronal/sync/TimeServerList.h"
#include "chronal/sync/TimeZone.h"
#include "chronal/sync/Utilities.h"

#include "platform/files/FileNames.h"
#include "platform/files/TextFile.h"
#include "platform/interaction/EndProgram.h"
#include "platform/interaction/MsgBox.h"
#include "platform/interaction/Screen.h"
#include "platform/forms/VbColor.h"
#include "platform/registry/Settings.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Format.h"
#include "platform/vb/VbError.h"
#include "quillmark/core/SkinColours.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kProductName = QStringLiteral("Quillmark");
const QString kAutoKey = QStringLiteral("\\Auto");
const QString kClientKey = QStringLiteral("\\Client");
const QString kServerKey = QStringLiteral("\\Server");

QTimer *MakeTimer(QObject *parent, const QString &name)
{
    auto *timer = new QTimer(parent);
    timer->setObjectName(name);
    timer->setInterval(1000);
    return timer;
}

// A list view in report form: an empty first column, then the named ones.
QTreeWidget *MakeListView(QWidget *parent, const QString &name, const QStringList &columns, bool showHeader)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setColumnCount(int(columns.size()) + 1);
    list->setHeaderLabels(QStringList {QString()} + columns);
    list->setHeaderHidden(!showHeader);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSortingEnabled(false);
    // A column too narrow for a text shows it cut short, and whole as the tool tip.
    ShowWholeTextTips(list);
    return list;
}

// Adds a node under parent among its children in sorted order (without regard to case).
QTreeWidgetItem *AddSortedNode(QTreeWidgetItem *parent, const QString &key, const QString &text)
{
    auto *node = new QTreeWidgetItem(QStringList {text});
    node->setData(0, TreeNodeKeyRole, key);
    int position = 0;
    while (position < parent->childCount()
           && parent->child(position)->text(0).compare(text, Qt::CaseInsensitive) <= 0)
        ++position;
    parent->insertChild(position, node);
    return node;
}

bool ReadFlag(const QString &name, bool defaultValue, const QString &key)
{
    const QVariant value = ProgramRegistry->ReadValue(name, QVariant(defaultValue), key);
    return value.typeId() == QMetaType::QString ? value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
                                                    || value.toString().toInt() != 0
                                                : value.toInt() != 0;
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setCaption(QStringLiteral("Quillmark Chronal"));
    // A fixed single border without minimise and maximise boxes.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    Label8 = PlaceControl(new QLabel(QStringLiteral("Select a Time Server Near Your Location"), this),
                          QStringLiteral("Label8"), 120, 80, 4155, 255);
    tvAuto = PlaceControl(new QTreeWidget(this), QStringLiteral("tvAuto"), 120, 360, 4155, 2655);
    tvAuto->setHeaderHidden(true);
    tvAuto->setColumnCount(1);
    lvAuto = PlaceControl(MakeListView(this, QString(), {QString(), QString()}, false), QStringLiteral("lvAuto"), 4320,
                          360, 5415, 2655);
    btnAutoSync = PlaceControl(new QPushButton(QStringLiteral("Sync"), this), QStringLiteral("btnAutoSync"), 120, 3120,
                               9615, 735);
    btnAutoSync->setEnabled(false);

    Frame1 = PlaceControl(new QGroupBox(QStringLiteral("Step &2: Select a Schedule: "), this), QStringLiteral("Frame1"),
                          120, 3120, 9615, 735);
    Frame1->hide();
    chkAuto = PlaceControl(new QCheckBox(QStringLiteral("Automatically Sync My &Clock Every:"), Frame1),
                           QStringLiteral("chkAuto"), 120, 300, 4200, 300);
    chkAuto->setEnabled(false);
    dtAuto = PlaceControl(new QDateTimeEdit(Frame1), QStringLiteral("dtAuto"), 4440, 240, 2400, 375);
    dtAuto->setMinimumDate(QDate(100, 1, 1));
    dtAuto->setDisplayFormat(QStringLiteral("yy 'days,' H 'hours,' m 'mins'"));
    lblAuto = PlaceControl(new QLabel(QStringLiteral("(Next Auto Sync in %)"), Frame1), QStringLiteral("lblAuto"), 6960,
                           300, 2535, 255);

    Label7 = PlaceControl(new QLabel(QStringLiteral("Activit&y: "), this), QStringLiteral("Label7"), 120, 3930, 9615, 255);
    lvAutoLog = PlaceControl(MakeListView(this, QString(),
                                          {QStringLiteral("Event Time"), QStringLiteral("Protocol"), QStringLiteral("Details")},
                                          true),
                             QStringLiteral("lvAutoLog"), 120, 4200, 9615, 1935);
    Label7->setBuddy(lvAutoLog);
    btnExit = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("btnExit"), 120, 6240, 9615, 615);
    btnExit->setToolTip(QStringLiteral("Exit program, Saving All Changes to Current and Stored Time Zones"));
    // The help button shares the OK button's place and lies beneath it.
    btnHelp = PlaceControl(new QPushButton(QStringLiteral("&Help ..."), this), QStringLiteral("btnHelp"), 120, 6240, 9615,
                           615);
    btnHelp->stackUnder(btnExit);
    btnEdit = PlaceControl(new QPushButton(QStringLiteral("Edit Servers"), this), QStringLiteral("btnEdit"), 8400, 80,
                           1335, 255);
    btnEdit->hide();
    // The access controls sit in the margin right of the tree's heading.
    lblAccess = PlaceControl(new QLabel(QStringLiteral("&Z"), this), QStringLiteral("lblAccess"), 9600, 80, 135, 255);
    lblAccess->setToolTip(QStringLiteral("12"));
    lblAccess->setStyleSheet(QStringLiteral("color: %1;").arg(VbColor(vbButtonFace).name()));
    picAccess = PlaceControl(new QLabel(this), QStringLiteral("picAccess"), 9600, 80, 135, 135);
    picAccess->setProperty("Tag", QStringLiteral("ACCESS"));
    picAccess->hide();

    timAuto = MakeTimer(this, QStringLiteral("timAuto"));
    timZone = MakeTimer(this, QStringLiteral("timZone"));
    Client = new TimeClient(this);
    Responders = new TimeResponders(this);

    connect(btnAutoSync, &QPushButton::clicked, this, [this] { btnAutoSync_Click(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { btnExit_Click(); });
    connect(tvAuto, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        if (!m_fillingTree && node)
            tvAuto_NodeClick(node);
    });
    connect(dtAuto, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_settingPicker)
            dtAuto_Change();
    });
    connect(timAuto, &QTimer::timeout, this, [this] { timAuto_Timer(); });
    connect(timZone, &QTimer::timeout, this, [this] { timZone_Timer(); });
    connect(Client, &TimeClient::ShowServerDetails, this, [this](const auto &server) { ShowServerDetails(server); });
    connect(Client, &TimeClient::ShowClientServer, this, [this](const auto &server) { ShowClientServer(server); });
    connect(Client, &TimeClient::SyncedForExit, this, [this] { Unload(); });

    setWidth(9825);
    setHeight(6930);
    setFixedSize(size());
    SetMainActivityLog(lvAutoLog);
    Form_Initialize();
}

frmMain::~frmMain()
{
    SetSocketFailureNotice(nullptr);
}

void frmMain::ReadCommandLine(const QString &commandLine, bool &syncAtStart, bool &exitAfterSync)
{
    QString text = commandLine.trimmed();
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    text = text.trimmed();
    if (text.isEmpty())
        return;
    if (text.contains(QLatin1String("/Exit"), Qt::CaseInsensitive)) {
        syncAtStart = true;
        exitAfterSync = true;
    }
    if (text.contains(QLatin1String("/Sync"), Qt::CaseInsensitive))
        syncAtStart = true;
}

std::uint32_t frmMain::SkinColToLong(const QString &SkinName, bool Dark) const
{
    const SkinColours &skin = SkinColoursNamed(SkinName.toStdString());
    return Dark ? skin.dark : skin.light;
}

void frmMain::SetSkin(QWidget &form)
{
    const std::uint32_t light = SkinColToLong(gstrSkin, false);
    SetBackColor(form, light);
    const QList<QWidget *> controls = form.findChildren<QWidget *>();
    for (QWidget *control : controls) {
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || name.contains(QLatin1String("Grid"))
            || name.contains(QLatin1String("txt")) || name.contains(QLatin1String("cmb"))
            || name.contains(QLatin1String("lst")))
            continue;
        // Lists and trees keep their panes white, as the main program's windows do.
        if (qobject_cast<QAbstractScrollArea *>(control))
            continue;
        SetBackColor(*control, light);
    }
}

void frmMain::Form_Initialize()
{
    const std::optional<QString> colour = ReadTextFile(ProgramFile(QStringLiteral("Colour.txt")));
    gstrSkin = colour ? QString(*colour).remove(QStringLiteral("\r\n")) : QString();
    SetSkin(*this);
    API::EnsureCommonControls();
}

void frmMain::Form_Load()
{
    gstrSkin = GetSetting(QStringLiteral("Tovani"), QStringLiteral("SkinColor"), QStringLiteral("0"));
    SetSkin(*this);
    ProgramRegistry = std::make_unique<Registry>();
    const QString autoKey = ProgramRegistry->DefaultKey() + kAutoKey;
    const QString clientKey = ProgramRegistry->DefaultKey() + kClientKey;
    const QString serverKey = ProgramRegistry->DefaultKey() + kServerKey;

    SetSocketFailureNotice([] {
        MsgBox(QStringLiteral("Windows' Network Socket Services Are Not Available"), vbCritical, kProductName);
    });
    StartSockets();
    if (!API::HelpFileExists())
        btnHelp->hide();
    CurrentTimeZone = std::make_unique<TimeZone>();

    // A step of the load that fails is skipped and the next one runs.
    QString autoHostName;
    tryStep([&] { autoHostName = ProgramRegistry->ReadValue(QStringLiteral("HostName"), QString(), autoKey).toString(); });
    CurrentTimeZone->setSntpServer(autoHostName);
    tryStep([&] { ReadFlag(QStringLiteral("Startup"), false, autoKey); });
    tryStep([&] { AutoSyncSecs = ProgramRegistry->ReadValue(QStringLiteral("Secs"), QVariant(qint32(86400)), autoKey).toInt(); });
    SetSchedulePicker(AutoSyncSecs);
    tryStep([&] { chkAuto->setChecked(ReadFlag(QStringLiteral("Enabled"), false, autoKey)); });
    lvAuto->setSortingEnabled(false);

    QString clientHostName;
    tryStep([&] {
        clientHostName = ProgramRegistry->ReadValue(QStringLiteral("HostName"), QString(), clientKey).toString();
    });
    // The program loads its window once; the list starts empty.
    TimeServerList.clear();
    TimeServerCount = 0;
    SelectedServer.reset();
    ClientServer.reset();
    LoadTimeServers(autoHostName, clientHostName);

    FillServerTree(SelectedServer, tvAuto, lvAuto, true, false, false);
    ShowServerDetails(SelectedServer);
    ShowClientServer(ClientServer);
    UpdateAutoSync();

    tryStep([&] {
        DaytimeFormat = ProgramRegistry->ReadValue(QStringLiteral("DaytimeFormat"), QVariant(qint32(1)), serverKey).toInt();
    });
    if (DaytimeFormat != 2 && DaytimeFormat != 5)
        DaytimeFormat = 1;
    StartResponders(serverKey);
    AutoSizeListColumns(lvAutoLog);
    AlignLabel(lblAuto, dtAuto);
    RunCommandLine();
}

void frmMain::StartResponders(const QString &serverKey)
{
    bool on = false;
    QString address = QStringLiteral("127.0.0.1");
    tryStep([&] {
        on = ReadFlag(QStringLiteral("Responders"), false, serverKey);
        address = ProgramRegistry->ReadValue(QStringLiteral("ResponderAddress"), address, serverKey).toString().trimmed();
    });
    if (on)
        Responders->Start(address.isEmpty() ? QStringLiteral("127.0.0.1") : address);
}

void frmMain::RunCommandLine()
{
    ReadCommandLine(CommandLine, SyncAtStart, Client->ExitAfterSync);
    if (!SyncAtStart)
        return;
    if (!SelectedServer) {
        Client->ExitAfterSync = false;
        MsgBox(QStringLiteral("Cannot Sync -- No Time Server Specified"), vbOKOnly, kProductName);
        return;
    }
    // A request that could not be sent is released by the time-out; loading goes on.
    tryStep([&] { SyncNow(); });
}

void frmMain::SyncNow()
{
    try {
        Client->SendSntpRequest(SelectedServer, RequestFlags::MainWindowSntp);
    } catch (const VbError &e) {
        LogActivity(RequestFlags::MainWindowSntp, QStringLiteral("Error: The Request Could Not Be Sent"),
                    e.description() + QStringLiteral(" (") + QString::number(e.number()) + QLatin1Char(')'));
        throw;
    }
}

void frmMain::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    Client->StopTimeout();
    btnExit->setEnabled(false);
    setEnabled(false);
    QCoreApplication::processEvents();
    Client->CloseAll();
    Responders->CloseAll();
    StopSockets();
    UpdateAutoSync();

    const QString autoKey = ProgramRegistry->DefaultKey() + kAutoKey;
    ProgramRegistry->WriteValue(QStringLiteral("Startup"), QVariant(true), autoKey);
    ProgramRegistry->WriteValue(QStringLiteral("Secs"), QVariant(AutoSyncSecs), autoKey);
    ProgramRegistry->WriteValue(QStringLiteral("Enabled"), QVariant(chkAuto->isChecked() && AutoSyncSecs > 0), autoKey);
    ProgramRegistry->WriteValue(QStringLiteral("HostName"), SelectedServer ? SelectedServer->HostName() : QString(),
                                autoKey);
    ProgramRegistry->WriteValue(QStringLiteral("HostName"), ClientServer ? ClientServer->HostName() : QString(),
                                ProgramRegistry->DefaultKey() + kClientKey);
    ProgramRegistry->WriteValue(QStringLiteral("DaytimeFormat"), QVariant(DaytimeFormat),
                                ProgramRegistry->DefaultKey() + kServerKey);
    SetMainActivityLog(nullptr);
    EndProgram();
}

void frmMain::FillServerTree(std::shared_ptr<TimeServer> &server, QTreeWidget *tree, QTreeWidget *list,
                             bool includeSntp, bool includeDaytime, bool includeTime)
{
    m_fillingTree = true;
    tree->clear();
    list->clear();
    auto *root = new QTreeWidgetItem(tree, QStringList {QStringLiteral("Time Servers")});
    root->setData(0, TreeNodeKeyRole, QStringLiteral("ROOT"));

    // Keys are found without regard to case, as the tree's keys are.
    QHash<QString, QTreeWidgetItem *> nodes;
    auto node = [&nodes](const QString &key) { return nodes.value(key.toUpper()); };
    const QString wanted = server ? server->HostName() : QString();
    QTreeWidgetItem *found = nullptr;
    for (std::size_t index = 0; index < TimeServerList.size(); ++index) {
        const TimeServer &record = *TimeServerList[index];
        if (!record.Enabled())
            continue;
        if (!((includeSntp && record.SntpSupported()) || (includeTime && record.TimeSupported())
              || (includeDaytime && record.DaytimeSupported())))
            continue;
        const QString countryKey = QStringLiteral("XC") + record.Country();
        QTreeWidgetItem *parent = node(countryKey);
        if (!parent) {
            parent = AddSortedNode(root, countryKey, record.Country());
            nodes.insert(countryKey.toUpper(), parent);
        }
        if (!record.State().trimmed().isEmpty()) {
            // One node serves each state name, under the country of the first record that has it.
            const QString stateKey = QStringLiteral("XS") + record.State();
            QTreeWidgetItem *state = node(stateKey);
            if (!state) {
                state = AddSortedNode(parent, stateKey, record.State());
                nodes.insert(stateKey.toUpper(), state);
            }
            parent = state;
        }
        const QString hostKey = QStringLiteral("XH") + record.HostName();
        if (node(hostKey))
            continue;
        QTreeWidgetItem *host = AddSortedNode(parent, hostKey, record.HostName());
        host->setData(0, TreeNodeTagRole, QString::number(index));
        nodes.insert(hostKey.toUpper(), host);
        if (!found && record.HostName().compare(wanted, Qt::CaseInsensitive) == 0)
            found = host;
    }
    root->setExpanded(true);
    QTreeWidgetItem *selected = found ? found : root;
    for (QTreeWidgetItem *p = selected->parent(); p; p = p->parent())
        p->setExpanded(true);
    tree->setCurrentItem(selected);
    tree->scrollToItem(selected);
    if (!found)
        server.reset();
    m_fillingTree = false;
}

QString frmMain::RefreshServerTree(std::shared_ptr<TimeServer> &server, QTreeWidget *tree, QTreeWidget *list,
                                   QCheckBox *sntpBox, QCheckBox *daytimeBox, QCheckBox *timeBox)
{
    FillServerTree(server, tree, list, sntpBox->isChecked(), daytimeBox->isChecked(), timeBox->isChecked());
    qint64 hosts = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        hosts += IsHostNode(*it) ? 1 : 0;
    return FormatCount(hosts) + QStringLiteral(" Servers found");
}

void frmMain::tvAuto_NodeClick(QTreeWidgetItem *Node)
{
    if (IsHostNode(Node)) {
        const std::size_t index = Node->data(0, TreeNodeTagRole).toString().toULongLong();
        if (index < TimeServerList.size()) {
            SelectedServer = TimeServerList[index];
            ShowServerDetails(SelectedServer);
        }
        return;
    }
    lvAuto->clear();
    SelectedServer.reset();
    UpdateAutoSync();
}

void frmMain::ShowServerDetails(const std::shared_ptr<TimeServer> &server)
{
    lvAuto->clear();
    if (!server)
        return;
    const QList<std::pair<QString, QString>> rows {
        {QStringLiteral("Service Area:"), server->ServiceArea()},
        {QStringLiteral("Policy:"), server->Policy()},
        {QStringLiteral("Contact:"), server->Contact()},
        {QStringLiteral("Stratum:"), QString::number(server->Stratum())},
        {QStringLiteral("Location:"), server->Location()},
        {QStringLiteral("Coordinates:"), server->Coords()},
    };
    for (const auto &[label, value] : rows)
        new QTreeWidgetItem(lvAuto, QStringList {QString(), label, value});
    AutoSizeListColumns(lvAuto);
    chkAuto->setText(QStringLiteral("Automatically Sync my clock to \"")
                     + (SelectedServer ? SelectedServer->HostName() : QString()) + QStringLiteral("\" every:"));
    UpdateAutoSync();
}

void frmMain::ShowClientServer(const std::shared_ptr<TimeServer> &server)
{
    Q_UNUSED(server)
}

void frmMain::btnAutoSync_Click()
{
    btnAutoSync->setEnabled(false);
    timAuto->stop();
    try {
        SyncNow();
        UpdateAutoSync();
    } catch (const VbError &) {
        MsgBox(QStringLiteral("You need to be connected to the internet in order to Sync your PC's Clock."),
               vbInformation, QString::fromLatin1(API::ProgramTitle));
    }
}

void frmMain::btnExit_Click()
{
    Unload();
}

void frmMain::SetSchedulePicker(qint32 seconds)
{
    m_settingPicker = true;
    dtAuto->setDateTime(SecondsToSchedule(seconds));
    m_settingPicker = false;
}

void frmMain::dtAuto_Change()
{
    AutoSyncSecs = ScheduleToSeconds(dtAuto->dateTime());
    UpdateAutoSync();
}

void frmMain::UpdateAutoSync()
{
    timAuto->stop();
    if (!SelectedServer) {
        chkAuto->setEnabled(false);
        lblAuto->setText(QStringLiteral("Disabled"));
        lblAuto->setEnabled(false);
        dtAuto->setEnabled(false);
        btnAutoSync->setEnabled(false);
        LogAutoSyncState(false);
        LogStartupSyncState(false);
        return;
    }
    btnAutoSync->setEnabled(true);
    chkAuto->setEnabled(true);
    bool state = false;
    if (chkAuto->isChecked()) {
        // The interval is the stored number of seconds; the picker only shows it.
        dtAuto->setEnabled(true);
        AutoSyncCountdown = AutoSyncSecs;
        const bool hasHost = !SelectedServer->HostName().trimmed().isEmpty();
        if (!hasHost || AutoSyncSecs <= 0) {
            lblAuto->setText(QStringLiteral("Disabled"));
            lblAuto->setEnabled(false);
            dtAuto->setEnabled(hasHost);
        } else {
            lblAuto->setEnabled(true);
            ShowNextSync(AutoSyncSecs);
            timAuto->start();
            state = true;
        }
    } else {
        dtAuto->setEnabled(false);
        lblAuto->setText(QStringLiteral("Disabled"));
        lblAuto->setEnabled(false);
    }
    LogAutoSyncState(state);
}

void frmMain::ShowNextSync(qint32 seconds)
{
    if (seconds < 1) {
        lblAuto->setText(QStringLiteral("Disabled"));
        lblAuto->setEnabled(false);
        return;
    }
    lblAuto->setText(QStringLiteral("(Next Auto Sync in %)")
                         .replace(QLatin1Char('%'), FormatDuration(QVariant(qint64(seconds) * 1000), 2)));
    lblAuto->setEnabled(true);
}

void frmMain::timAuto_Timer()
{
    if (AutoSyncSecs <= 0) {
        timAuto->stop();
        chkAuto->setChecked(false);
        UpdateAutoSync();
        return;
    }
    --AutoSyncCountdown;
    if (AutoSyncCountdown <= 0) {
        // A request that could not be sent is logged; the next attempt comes a full interval later.
        tryStep([&] { SyncNow(); });
        AutoSyncCountdown = AutoSyncSecs;
    } else if (!lblAuto->isHidden()) {
        ShowNextSync(AutoSyncCountdown);
    }
}

void frmMain::LogAutoSyncState(bool state)
{
    LogStateChange(m_loggedAutoSyncState, state, QStringLiteral("Automatic Clock Adjustments"));
}

void frmMain::LogStartupSyncState(bool state)
{
    LogStateChange(m_loggedStartupSyncState, state, QStringLiteral("Automatic Clock Adjustment at Startup"));
}

void frmMain::LogStateChange(bool &logged, bool state, const QString &what)
{
    if (state == logged)
        return;
    logged = state;
    LogActivity(RequestFlags::MainWindowSntp, what + (state ? QStringLiteral(" ENABLED") : QStringLiteral(" DISABLED")));
}

QString frmMain::DaytimeFormatText(const QString &prefix)
{
    if (DaytimeFormat == 2)
        return prefix + QStringLiteral("SMTP Format");
    if (DaytimeFormat == 5)
        return prefix + QStringLiteral("\"Zorva\" NIST Format");
    DaytimeFormat = 1;
    return prefix + QStringLiteral("NIST Format");
}

void frmMain::AddZoneClockRow(QTreeWidget *list)
{
    m_zoneClockRow = new QTreeWidgetItem(list, QStringList {QString(), QStringLiteral("Current Local Time:")});
    m_zoneClockUpdated = QDateTime();
    timZone_Timer();
    AutoSizeListColumns(list);
    m_zoneClockUpdated = QDateTime();
    timZone->start();
}

void frmMain::timZone_Timer()
{
    if (!m_zoneClockRow || !CurrentTimeZone)
        return;
    const QDateTime now = Clock::current().now();
    if (m_zoneClockUpdated.isValid() && m_zoneClockUpdated.time().minute() == now.time().minute())
        return;
    m_zoneClockUpdated = now;
    const VbDate local = CurrentTimeZone->DateTimeLocal(TimeZone::DateTimeGMT());
    m_zoneClockRow->setText(2, Format(local, QStringLiteral("Long Date")) + QLatin1Char(' ')
                                   + Format(local, QStringLiteral("h:nn ampm")));
}

void frmMain::ShowBusyPointer()
{
    setMousePointer(vbHourglass);
    QCoreApplication::processEvents();
}

void frmMain::SetWindowEnabled(bool enabled)
{
    btnExit->setEnabled(enabled);
    setEnabled(enabled);
}

void frmMain::SetWindowEnabledAndYield(bool enabled)
{
    SetWindowEnabled(enabled);
    QCoreApplication::processEvents();
}
