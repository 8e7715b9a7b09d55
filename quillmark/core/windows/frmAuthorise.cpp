#include "quillmark/core/windows/frmAuthorise.h"

#include "platform/db/Connection.h"
#include "platform/interaction/MsgBox.h"
#include "platform/forms/Twips.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/core/ProgramDb.h"
#include "quillmark/components/WindowSkin.h"
#include "quillmark/core/UserAccounts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmAuthorise::frmAuthorise()
{
    setObjectName(QStringLiteral("frmAuthorise"));
    setCaption(QStringLiteral("Authorisation"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpOwner);

    lblUserName = PlaceControl(new QLabel(QStringLiteral("&User Name:"), this), QStringLiteral("lblUserName"), 120, 150, 1080, 270);
    txtUserName = PlaceControl(new QLineEdit(this), QStringLiteral("txtUserName"), 1290, 120, 2325, 345);
    lblUserName->setBuddy(txtUserName);
    lblPassword = PlaceControl(new QLabel(QStringLiteral("&Password:"), this), QStringLiteral("lblPassword"), 120, 570, 1080, 270);
    txtPassword = PlaceControl(new QLineEdit(this), QStringLiteral("txtPassword"), 1290, 540, 2325, 345);
    txtPassword->setEchoMode(QLineEdit::Password);
    lblPassword->setBuddy(txtPassword);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 120, 1080, 1140, 390);
    cmdOK->setDefault(true);
    cmdCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"), 1350, 1080, 1140, 390);
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    cmdForgot = PlaceControl(new QPushButton(QStringLiteral("Forgot"), this), QStringLiteral("cmdForgot"), 2580, 1080, 1140, 390);

    lblQuestion = PlaceControl(new QLabel(QStringLiteral("Secret Question"), this), QStringLiteral("lblQuestion"), 120, 1980, 3600, 270);
    cmbQuestions = PlaceControl(new QComboBox(this), QStringLiteral("cmbQuestions"), 120, 2250, 3600, 315);
    cmbQuestions->setEditable(true);
    cmbQuestions->addItems({QStringLiteral("First Pets Name"), QStringLiteral("Childhood Street"),
                            QStringLiteral("Mothers Maiden Name")});
    cmbQuestions->setCurrentIndex(-1);
    lblAnswer = PlaceControl(new QLabel(QStringLiteral("Answer"), this), QStringLiteral("lblAnswer"), 120, 2640, 3600, 270);
    txtAnswer = PlaceControl(new QLineEdit(this), QStringLiteral("txtAnswer"), 120, 2910, 3600, 315);
    txtAnswer->setMaxLength(49);
    cmdTell = PlaceControl(new QPushButton(QStringLiteral("Tell me my username and password"), this), QStringLiteral("cmdTell"),
                    120, 3330, 3600, 390);

    lblNewPassword = PlaceControl(new QLabel(QStringLiteral("New Password"), this), QStringLiteral("lblNewPassword"), 120, 1980, 3600, 270);
    txtNewPassword = PlaceControl(new QLineEdit(this), QStringLiteral("txtNewPassword"), 120, 2250, 3600, 315);
    txtNewPassword->setEchoMode(QLineEdit::Password);
    lblConfirmPassword = PlaceControl(new QLabel(QStringLiteral("Type the New Password again"), this),
                               QStringLiteral("lblConfirmPassword"), 120, 2640, 3600, 270);
    txtConfirmPassword = PlaceControl(new QLineEdit(this), QStringLiteral("txtConfirmPassword"), 120, 2910, 3600, 315);
    txtConfirmPassword->setEchoMode(QLineEdit::Password);
    cmdSetPassword = PlaceControl(new QPushButton(QStringLiteral("Set Password"), this), QStringLiteral("cmdSetPassword"),
                           120, 3330, 3600, 390);
    ShowQuestionControls(true);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdForgot, &QPushButton::clicked, this, [this] { cmdForgot_Click(); });
    connect(cmdTell, &QPushButton::clicked, this, [this] { cmdTell_Click(); });
    connect(cmdSetPassword, &QPushButton::clicked, this, [this] { cmdSetPassword_Click(); });

    setWidth(3840);
    setHeight(CollapsedHeight);
}

void frmAuthorise::Form_Load()
{
    SetSkin(*this);
    LoginSucceeded = false;
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    gblnDefaultAdmin = UserAccounts::DefaultAdminExists(*cn);
    cn->Close();
    if (gblnDefaultAdmin && !gblnNoHelpfulPrompts)
        WarnOfDefaultAdmin();
}

void frmAuthorise::WarnOfDefaultAdmin()
{
    const QStringList lines = {
        QStringLiteral("You have not set any permissions yet and are currently using."),
        QString(),
        QStringLiteral("the default Administrator account."),
        QString(),
        QStringLiteral("Please change the default Administrator's \"User Name\" and/or \"Password\" to something other "
                       "than the defaults. To do this, "),
        QStringLiteral("1. Click the Window Menu "),
        QStringLiteral("2. Select Permissions "),
        QStringLiteral("3. Click Search "),
        QStringLiteral("4. Select the default Administrator account "),
        QStringLiteral("5. Click Edit and type in a new Administrator User Name and Password"),
    };
    MsgBox(lines.join(QStringLiteral("\r\n")), vbInformation);
}

void frmAuthorise::cmdOK_Click()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // User names compare without regard to case, passwords against their stored hash.
    const std::optional<int> permission = UserAccounts::PermissionFor(*cn, txtUserName->text(), txtPassword->text());
    cn->Close();
    if (!permission) {
        MsgBox(QStringLiteral("Invalid Password, try again!"), vbOKOnly, QStringLiteral("Login"));
        txtPassword->setFocus();
        txtPassword->selectAll();
        return;
    }
    Permission = *permission;
    LoginSucceeded = true;
    Hide();
}

void frmAuthorise::cmdCancel_Click()
{
    LoginSucceeded = false;
    Hide();
}

void frmAuthorise::cmdForgot_Click()
{
    ShowQuestionControls(true);
    setHeight(ExpandedHeight);
    cmbQuestions->setCurrentIndex(0);
}

void frmAuthorise::cmdTell_Click()
{
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    // A text typed into the box in place of a pick is no question (code 0 matches no account).
    int position = cmbQuestions->currentIndex();
    if (position >= 0 && cmbQuestions->currentText() != cmbQuestions->itemText(position))
        position = -1;
    const std::optional<qint64> account = UserAccounts::AccountForSecretAnswer(*cn, position + 1, txtAnswer->text());
    QString userName;
    if (account)
        userName = UserAccounts::UserName(*cn, *account);
    cn->Close();
    if (!account) {
        MsgBox(QStringLiteral("No Username or Password found with that secret question. Please consult a system "
                              "adminstrator for further assistance."),
               vbInformation);
        return;
    }
    // Passwords are stored only as hashes, so the account's password cannot be told: the user
    // sets a new one instead.
    m_accountToReset = *account;
    MsgBox(QStringLiteral("Username:") + userName + QStringLiteral("\r\n\r\n") +
               QStringLiteral("Passwords are stored in a form that cannot be read back. Type a new password twice, "
                              "then click Set Password."),
           vbExclamation);
    ShowQuestionControls(false);
    txtNewPassword->setFocus();
}

void frmAuthorise::cmdSetPassword_Click()
{
    if (m_accountToReset == 0)
        return;
    if (txtNewPassword->text().isEmpty()) {
        MsgBox(QStringLiteral("Please type a new password."), vbInformation);
        txtNewPassword->setFocus();
        return;
    }
    if (txtNewPassword->text() != txtConfirmPassword->text()) {
        MsgBox(QStringLiteral("The two passwords typed are not the same. Please type them again."), vbInformation);
        txtConfirmPassword->clear();
        txtNewPassword->setFocus();
        txtNewPassword->selectAll();
        return;
    }
    ProgramDb cn = OpenProgramDb();
    if (!cn)
        return;
    if (!UserAccounts::SetPassword(*cn, m_accountToReset, txtNewPassword->text())) {
        cn->Close();
        MsgBox(QStringLiteral("The new password could not be saved."), vbExclamation);
        return;
    }
    cn->Close();
    m_accountToReset = 0;
    txtNewPassword->clear();
    txtConfirmPassword->clear();
    MsgBox(QStringLiteral("The new password has been saved. Type your username and new password, then click OK."),
           vbInformation);
    ShowQuestionControls(true);
    setHeight(CollapsedHeight);
    txtPassword->setFocus();
}

void frmAuthorise::ShowQuestionControls(bool questions)
{
    for (QWidget *w : {static_cast<QWidget *>(lblQuestion), static_cast<QWidget *>(cmbQuestions),
                       static_cast<QWidget *>(lblAnswer), static_cast<QWidget *>(txtAnswer),
                       static_cast<QWidget *>(cmdTell)})
        w->setVisible(questions);
    for (QWidget *w : {static_cast<QWidget *>(lblNewPassword), static_cast<QWidget *>(txtNewPassword),
                       static_cast<QWidget *>(lblConfirmPassword), static_cast<QWidget *>(txtConfirmPassword),
                       static_cast<QWidget *>(cmdSetPassword)})
        w->setVisible(!questions);
}

void frmAuthorise::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel)
    Permission = 0;
    LoginSucceeded = false;
}

