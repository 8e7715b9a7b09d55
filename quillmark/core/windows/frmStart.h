#pragma once

#include "platform/forms/Form.h"

#include <QString>
#include <QStringList>

class cUnzip;

// The program's first window. Its load runs everything that comes before the login: component
// registration once per user, the database path from DBPath.txt, the set-up of a fresh
// installation, the user agreement, a fresh database when the configured one has vanished, and
// the hand-over to the login. It shows nothing of its own and stays loaded, hidden.
class frmStart : public PredeclaredForm<frmStart>
{
    Q_OBJECT

public:
    frmStart();
    ~frmStart() override;

    // The eight skins in the order the first run unpacks them.
    static const QStringList &SkinNames();
    // The default letterhead written on the first run.
    static QString DefaultLetterhead();

protected:
    void Form_Load() override;
    // Makes a folder; one that exists already is left as it is.
    virtual void MakeFolder(const QString &path);

private:
    void RegisterComponents();
    void RegisterSMSComponents();
    void ReadDBPath();
    void FirstRun();
    void UnpackArchive(const QString &zipFile, const QString &folder);
    void WaitForUnpacking();
    void AskForAgreement();
    void RestoreMissingDatabase();
    void HandOverToLogin();

    cUnzip *m_cUnzip = nullptr;
};
