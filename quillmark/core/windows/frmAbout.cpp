#include "quillmark/core/windows/frmAbout.h"

#include "platform/files/FileNames.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/Twips.h"
#include "platform/registry/RegistryStore.h"
#include "platform/registry/Settings.h"
#include "platform/shell/Shell.h"
#include "quillmark/components/WindowSkin.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>

#ifndef QUILLMARK_VERSION_MAJOR
#error "the build defines the version (QUILLMARK_VERSION_MAJOR, _MINOR, _PATCH)"
#endif

namespace {

QString ProgramTitle()
{
    return QStringLiteral("Quillmark");
}

QString ProductSetting(const QString &key, const QString &fallback)
{
    return GetSetting(QStringLiteral("Tovani"), key, QStringLiteral("0"), fallback);
}

} // namespace

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setCaption(QStringLiteral("About Us"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    picIcon = PlaceControl(new QLabel(this), QStringLiteral("picIcon"), 240, 240, 540, 540);
    picIcon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    lblTitle = PlaceControl(new QLabel(QStringLiteral("Application Title"), this), QStringLiteral("lblTitle"), 1050, 240, 4560, 480);
    QFont titleFont = lblTitle->font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    lblVersion = PlaceControl(new QLabel(QStringLiteral("Version"), this), QStringLiteral("lblVersion"), 1050, 780, 4560, 225);
    lblDescription = PlaceControl(new QLabel(this), QStringLiteral("lblDescription"), 1050, 1125, 4560, 1650);
    lblDescription->setWordWrap(true);
    lblDescription->setText(ProductSetting(
        QStringLiteral("AboutDescription"),
        QStringLiteral("Quillmark schedules the appointments of your staff, rooms and customers, reminds everyone in "
                       "time and keeps your sales and marketing in one place. If your business needs something more, "
                       "ask us for a custom addition.")));
    Label1 = PlaceControl(new QLabel(ProductSetting(QStringLiteral("MakerWebSite"), QStringLiteral("www.quillmark.com")), this),
                   QStringLiteral("Label1"), 1050, 2880, 4560, 330);
    QFont linkFont = Label1->font();
    linkFont.setPointSize(12);
    linkFont.setBold(true);
    Label1->setFont(linkFont);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: #0000FF; background: transparent;"));
    Label1->setCursor(Qt::PointingHandCursor);
    Label1->installEventFilter(this);

    for (int i = 0; i < 2; ++i) {
        auto *line = PlaceControl(new QFrame(this), ControlArrayName(QStringLiteral("Line1"), i), 225, 3390 + i * 15, 5385, 15);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(i == 0 ? QStringLiteral("color: #808080;") : QStringLiteral("color: #FFFFFF;"));
        Line1 << line;
    }
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 4245, 3600, 1260, 345);
    // Enter and Esc both close the box through OK.
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    cmdOK->setDefault(true);
    cmdSysInfo = PlaceControl(new QPushButton(QStringLiteral("&System Info..."), this), QStringLiteral("cmdSysInfo"), 4245, 4050, 1260, 345);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { cmdSysInfo_Click(); });

    setWidth(5835);
    setHeight(4755);
}

QString frmAbout::VersionText()
{
    return QStringLiteral("Version %1.%2.%3").arg(QUILLMARK_VERSION_MAJOR).arg(QUILLMARK_VERSION_MINOR).arg(QUILLMARK_VERSION_PATCH);
}

void frmAbout::Form_Load()
{
    SetSkin(*this);
    setCaption(QStringLiteral("About ") + ProgramTitle());
    lblVersion->setText(VersionText());
    lblTitle->setText(ProgramTitle());
}

void frmAbout::cmdOK_Click()
{
    Unload();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

void frmAbout::Label1_Click()
{
    ShellOpen(ProductSetting(QStringLiteral("MakerUpdatePage"), QStringLiteral("http://www.quillmark.com/update")));
}

void frmAbout::StartSysInfo()
{
    const QString configured = ProductSetting(QStringLiteral("SysInfoProgram"), QStringLiteral("hardinfo"));
    QString program;
    if (!configured.isEmpty()) {
        const QFileInfo asPath(configured);
        program = configured.contains(QLatin1Char('/')) ? (asPath.isFile() && asPath.isExecutable() ? configured : QString())
                                                         : QStandardPaths::findExecutable(configured);
    }
    QString path;
    if (program.isEmpty() &&
        GetKeyValue(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path))
        program = path;
    if (program.isEmpty() &&
        GetKeyValue(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                    QStringLiteral("MSINFO"), path)) {
        const QString file = JoinPath(ToNativeSeparators(path), QStringLiteral("MSINFO32.EXE"));
        if (FileExists(file))
            program = ResolvePath(file);
    }
    if (!program.isEmpty() && StartProgram(ToNativeSeparators(program), {}, vbNormalFocus))
        return;
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), vbOKOnly);
}

bool frmAbout::GetKeyValue(const QString &KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    const std::optional<RegValue> value = RegistryStore::instance().value(KeyRoot + QLatin1Char('\\') + KeyName, SubKeyRef);
    if (!value) {
        KeyVal.clear();
        return false;
    }
    switch (value->type) {
    case RegType::Sz:
    case RegType::ExpandSz: {
        QString text = value->text;
        if (text.endsWith(QChar(0)))
            text.chop(1);
        KeyVal = text;
        break;
    }
    case RegType::Dword:
        KeyVal = QString::number(value->dword);
        break;
    default:
        break; // other types leave KeyVal as passed
    }
    return true;
}

bool frmAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Label1_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}
