#include "quillmark/components/frmWebLinks.h"

#include "quillmark/components/WindowSkin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

frmWebLinks::frmWebLinks()
{
    setObjectName(QStringLiteral("frmWebLinks"));
    setCaption(QStringLiteral("Web Links"));
    setStartUpPosition(vbStartUpOwner);
    setWidth(6000);
    setHeight(1800);

    fraLinks = PlaceControl(new QGroupBox(this), QStringLiteral("fraLinks"), 60, 0, 5880, 1740);

    cmbType = PlaceControl(new QComboBox(fraLinks), QStringLiteral("cmbType"), 120, 240, 1800, 315);
    cmbType->setEditable(true);
    cmbType->addItems({QStringLiteral("file://"), QStringLiteral("ftp://"), QStringLiteral("gopher://"),
                       QStringLiteral("http://"), QStringLiteral("https://"), QStringLiteral("mailto://"),
                       QStringLiteral("news://"), QStringLiteral("telnet://"), QStringLiteral("wais://")});

    txtLink = PlaceControl(new QLineEdit(fraLinks), QStringLiteral("txtLink"), 120, 660, 5640, 315);

    cmdAdd = PlaceControl(new QPushButton(QStringLiteral("Add Web Link"), fraLinks), QStringLiteral("cmdAdd"), 120,
                          1140, 5640, 480);

    chkIntellisense = new QCheckBox(QStringLiteral("Enable Intellisense on site list (List Websites I've Visited)"),
                                    fraLinks);
    chkIntellisense->setObjectName(QStringLiteral("chkIntellisense"));
    chkIntellisense->setVisible(false);
    cmbHistory = new QComboBox(fraLinks);
    cmbHistory->setObjectName(QStringLiteral("cmbHistory"));
    cmbHistory->setVisible(false);

    connect(cmbType, &QComboBox::activated, this, [this] { cmbType_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
}

QString frmWebLinks::AskForLink(QWidget *owner)
{
    frmWebLinks &dialog = instance();
    dialog.ShowModal(owner);
    const QString link = dialog.txtLink->text();
    dialog.Unload();
    return link;
}

void frmWebLinks::Form_Load()
{
    SetSkin(*this);
    cmbType->setCurrentIndex(3);
    txtLink->setText(QStringLiteral("http://"));
    m_typeTag = QStringLiteral("http://");
}

void frmWebLinks::cmbType_Click()
{
    const QString picked = cmbType->currentText();
    QString link = txtLink->text();
    if (!m_typeTag.isEmpty())
        link.replace(m_typeTag, picked, Qt::CaseSensitive);
    txtLink->setText(link);
    m_typeTag = picked;
}

void frmWebLinks::cmdAdd_Click()
{
    Hide();
}

void frmWebLinks::QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel)
    // Closed by its close box: no link is handed back.
    if (unloadMode == vbFormControlMenu)
        txtLink->clear();
}
