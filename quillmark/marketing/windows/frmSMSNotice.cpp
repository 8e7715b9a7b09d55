#include "quillmark/marketing/windows/frmSMSNotice.h"

#include "quillmark/components/WindowSkin.h"

#include "platform/forms/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmSMSNotice::frmSMSNotice()
{
    setObjectName(QStringLiteral("frmSMSNotice"));
    setCaption(QStringLiteral("SMS Announcements"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setStartUpPosition(vbStartUpScreen);

    txtNotice = PlaceControl(new QPlainTextEdit(this), QStringLiteral("txtNotice"), 120, 120, 7200, 3960);
    txtNotice->setReadOnly(true);
    cmdOK = PlaceControl(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"), 6000, 4200, 1320, 375);
    cmdOK->setDefault(true);
    setDefaultButton(cmdOK);
    setCancelButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    setWidth(7560);
    setHeight(5160);
}

void frmSMSNotice::Form_Load()
{
    SetSkin(*this);
}

void frmSMSNotice::cmdOK_Click()
{
    Hide();
}
