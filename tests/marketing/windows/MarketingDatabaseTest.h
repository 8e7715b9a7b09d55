// The database of the marketing windows' tests: a fresh template database as the program's own
// (its sample customers and letters removed, its administrator renamed so that the sign-in shows
// no warning), the test's own connection to it, and the windows closed afterwards. Base is the
// fixture it extends (a program folder, or the SMS gateway's fixture).
#pragma once

#include "support/TemplateDatabase.h"

#include "platform/db/Connection.h"
#include "quillmark/core/ModVariables.h"
#include "quillmark/marketing/LetterKeyWords.h"
#include "quillmark/marketing/windows/frmBulkEmail.h"
#include "quillmark/marketing/windows/frmMarketing.h"
#include "quillmark/marketing/windows/frmSMSReplies.h"

#include <QRadioButton>

#include <gtest/gtest.h>

template <class Base>
class MarketingDatabaseTest : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        gstrConnString = TemplateDatabase::Create();
        ASSERT_TRUE(m_db.Open(gstrConnString));
        exec("UPDATE tblUsers SET UserName = 'Owner' WHERE ID = 1");
        exec("DELETE FROM tblCustomers");
        exec("DELETE FROM tblEmployees");
        exec("DELETE FROM tblLetters");
    }
    void TearDown() override
    {
        if (frmBulkEmail::isLoaded())
            frmBulkEmail::instance().Unload();
        if (frmSMSReplies::isLoaded())
            frmSMSReplies::instance().Unload();
        if (frmMarketing::isLoaded())
            frmMarketing::instance().Unload();
        m_db.Close();
        gstrConnString.clear();
        Base::TearDown();
    }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        ASSERT_TRUE(m_db.Execute(sql, params)) << qPrintable(sql) << ": " << qPrintable(m_db.LastError());
    }
    // The letter template "Promo" (ID 5) with this rich text.
    void addLetter(const QString &rtf)
    {
        exec("INSERT INTO tblLetters (ID, Title, Subject, Content, IsDeleted) VALUES (5, 'Promo', 'Promo', ?, 0)",
             {EncodeLetterContent(rtf)});
    }
    // The marketing window shown with every customer as its audience.
    frmMarketing &allCustomers()
    {
        frmMarketing &w = frmMarketing::instance();
        w.Show();
        w.Opt(1)->click();
        return w;
    }

    Connection m_db;
};
