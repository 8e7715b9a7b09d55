#include "DayAtTheTillFixture.h"

#include "platform/forms/KeyboardConventions.h"
#include "quillmark/people/windows/frmClient.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>

namespace {

// What a screen reader hears of one control that takes the focus.
struct Heard
{
    QString name;
    QAccessible::Role role;
    QString object;
};

// The shown controls of a window that take the focus, walked as a screen reader walks them:
// through the accessibility tree, down to the controls (not into their parts).
void listFocusable(QAccessibleInterface *face, QList<Heard> &out)
{
    for (int i = 0; i < face->childCount(); ++i) {
        QAccessibleInterface *child = face->child(i);
        if (!child || child->state().invisible)
            continue;
        if (child->state().focusable) {
            out << Heard{child->text(QAccessible::Name), child->role(),
                         child->object() ? child->object()->objectName() : QString()};
            continue;
        }
        listFocusable(child, out);
    }
}

// Fails on a nameless control and on two controls heard with the same name and role.
void expectEveryControlNamedApart(QWidget &window)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(face, nullptr);
    QList<Heard> heard;
    listFocusable(face, heard);
    EXPECT_FALSE(heard.isEmpty());
    QHash<QPair<QString, int>, QString> seen;
    for (const Heard &h : std::as_const(heard)) {
        EXPECT_FALSE(h.name.trimmed().isEmpty()) << qPrintable(window.objectName()) << ": " << qPrintable(h.object)
                                                 << " (role " << int(h.role) << ") has no name";
        if (h.name.trimmed().isEmpty())
            continue;
        const QPair<QString, int> key{h.name, int(h.role)};
        EXPECT_FALSE(seen.contains(key)) << qPrintable(window.objectName()) << ": " << qPrintable(h.object) << " and "
                                         << qPrintable(seen.value(key)) << " are both heard as \"" << qPrintable(h.name)
                                         << "\"";
        seen.insert(key, h.object);
    }
}

QString heardName(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
}

class AccessibilityTest : public DayAtTheTillTest
{
};

} // namespace

TEST_P(AccessibilityTest, TheMainWindowsControlsAreNamedApart)
{
    frmMain &w = openDay();
    expectEveryControlNamedApart(w);
    QAccessibleInterface *customers = QAccessible::queryAccessibleInterface(w.ImaMenu(0));
    EXPECT_EQ(customers->role(), QAccessible::Button) << "a picture that acts as a button";
    EXPECT_EQ(customers->text(QAccessible::Name), QStringLiteral("Search, add, edit and delete Customers."));
    EXPECT_TRUE(customers->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

TEST_P(AccessibilityTest, TheEditorCheckoutCustomersAndFindAreNamedApart)
{
    frmMain &w = openDay();
    MsgBoxScript script;
    pickCustomerAndGoods(script);
    script.onModal(QStringLiteral("frmCloseApp"), [](Form &f) {
        auto &c = static_cast<frmCloseApp &>(f);
        expectEveryControlNamedApart(c);
        EXPECT_EQ(heardName(c.Payments->txtCash), QStringLiteral("Cash"));
        EXPECT_EQ(heardName(c.Payments->txtCheque), QStringLiteral("Cheque"));
        EXPECT_EQ(heardName(c.Payments->txtCard), QStringLiteral("Card"));
        EXPECT_EQ(heardName(c.Payments->txtTotal), QStringLiteral("Total"));
        c.cmdOK->click();
    });
    script.onModal(QStringLiteral("frmNote"), [](Form &f) {
        auto &n = static_cast<frmNote &>(f);
        expectEveryControlNamedApart(n);
        EXPECT_EQ(heardName(n.cmdCust), QStringLiteral("Find (Customer(s))"));
        EXPECT_EQ(heardName(n.cmbSingleDate), QStringLiteral("Single Date"));
        EXPECT_EQ(heardName(n.cmbStartTime), QStringLiteral("Start Time"));
        n.cmdCust_Click();
        n.cmdService_Click();
        n.cmdOK_Click();
    });
    w.Pic_MouseDown(1, 0, 100, 4 * 240 + 1);
    EXPECT_EQ(script.modalsShown(), QStringList({"frmNote", "frmClientList", "frmGSList", "frmCloseApp"}));

    script.onModal(QStringLiteral("frmClient"), [](Form &f) {
        auto &c = static_cast<frmClient &>(f);
        expectEveryControlNamedApart(c);
        EXPECT_EQ(heardName(c.txtClientDet(1)), QStringLiteral("First Name"));
        EXPECT_EQ(heardName(c.txtClientDet(2)), QStringLiteral("Surname"));
        EXPECT_EQ(heardName(c.cmbSalut), QStringLiteral("Salutation"));
        c.Hide();
    });
    script.onModal(QStringLiteral("frmApps"), [](Form &f) {
        expectEveryControlNamedApart(f);
        f.Hide();
    });
    PressKeyboardButton(w.ImaMenu(0));
    PressKeyboardButton(w.ImaMenu(3));
    EXPECT_EQ(script.modalsShown().mid(4), QStringList({"frmClient", "frmApps"}));
}

INSTANTIATE_TEST_SUITE_P(Screen, AccessibilityTest, ::testing::Values("en_US"),
                         [](const auto &locale) { return std::string(locale.param); });
