#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBoxScript.h"
#include "platform/interaction/MsgBox.h"
#include "platform/vb/VbError.h"
#include "support/ProgramFolderTest.h"
#include "support/TempDatabase.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A window whose Save writes a log row, then the note in one transaction, and fails inside it
// with a type mismatch when the amount is no number.
class frmFailing : public Form
{
public:
    explicit frmFailing(QString connectionString) : m_connectionString(std::move(connectionString))
    {
        setObjectName(QStringLiteral("frmFailing"));
        txtAmount->setObjectName(QStringLiteral("txtAmount"));
        cmdSave->setObjectName(QStringLiteral("cmdSave"));
        cmdSave->move(0, 40);
        connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    }

    QLineEdit *txtAmount = new QLineEdit(this);
    QPushButton *cmdSave = new QPushButton(QStringLiteral("Save"), this);
    int saves = 0;

    void cmdSave_Click()
    {
        ++saves;
        Connection c;
        if (!c.Open(m_connectionString)) {
            ADD_FAILURE() << "no database";
            return;
        }
        c.Execute(QStringLiteral("INSERT INTO tblLog (Line) VALUES (?)"), {QStringLiteral("save")});
        Transaction t(c);
        c.Execute(QStringLiteral("INSERT INTO tblNotes (Note) VALUES (?)"), {QStringLiteral("half")});
        bool ok = false;
        const int amount = txtAmount->text().toInt(&ok);
        if (!ok)
            throw VbError(vbErrTypeMismatch);
        c.Execute(QStringLiteral("INSERT INTO tblNotes (Note) VALUES (?)"), {QString::number(amount)});
        t.Commit();
    }

private:
    QString m_connectionString;
};

class ApplicationTest : public ProgramFolderTest
{
protected:
    QStringList column(const QString &sql)
    {
        Connection c;
        EXPECT_TRUE(c.Open(m_db.connectionString()));
        QStringList out;
        for (auto rs = c.OpenRecordset(sql); rs && !rs->Eof(); rs->MoveNext())
            out << rs->value(0).toString();
        return out;
    }

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m_db =
            TempDatabase::Create(QStringLiteral("CREATE TABLE tblLog (Line TEXT); CREATE TABLE tblNotes (Note TEXT);"));
        ASSERT_TRUE(m_db.isValid()) << qPrintable(m_db.error());
    }

    TempDatabase m_db;
};

} // namespace

TEST_F(ApplicationTest, ARunTimeErrorInAClickIsShownAndTheWindowGoesOn)
{
    ASSERT_NE(dynamic_cast<Application *>(QCoreApplication::instance()), nullptr);
    frmFailing w(m_db.connectionString());
    w.Show();
    w.txtAmount->setText(QStringLiteral("lots"));
    {
        MsgBoxScript script;
        script.expect(QStringLiteral("Run-time error '13':\r\n\r\nType mismatch"), vbOK);
        QTest::mouseClick(w.cmdSave, Qt::LeftButton);
        EXPECT_EQ(script.pending(), 0);
    }
    EXPECT_EQ(w.saves, 1);
    EXPECT_TRUE(w.isVisible());
    // The transaction rolled back; the write before it stays.
    EXPECT_EQ(column(QStringLiteral("SELECT Line FROM tblLog")), QStringList{QStringLiteral("save")});
    EXPECT_TRUE(column(QStringLiteral("SELECT Note FROM tblNotes")).isEmpty());

    // The window takes keys and clicks as before.
    w.txtAmount->clear();
    QTest::keyClicks(w.txtAmount, QStringLiteral("12"));
    MsgBoxScript none;
    QTest::mouseClick(w.cmdSave, Qt::LeftButton);
    EXPECT_EQ(w.saves, 2);
    EXPECT_EQ(column(QStringLiteral("SELECT Note FROM tblNotes")), QStringList({"half", "12"}));
}
