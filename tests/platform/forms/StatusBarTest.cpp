#include "platform/forms/StatusBar.h"

#include "platform/forms/Twips.h"
#include "platform/interaction/MsgBox.h"

#include <QLabel>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The panels' labels from left to right, as shown.
QStringList shownLeftToRight(const StatusBar &bar)
{
    QList<QLabel *> labels = bar.findChildren<QLabel *>();
    labels.removeIf([](const QLabel *label) { return !label->isVisible(); });
    std::sort(labels.begin(), labels.end(), [](const QLabel *a, const QLabel *b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    return texts;
}

} // namespace

TEST(StatusBar, PanelsKeepTheirOrderAndTheSpringTakesTheRest)
{
    QWidget window;
    auto *bar = PlaceControl(new StatusBar(&window), QStringLiteral("sbStatus"), 0, 0, 9000, 400);
    StatusBarPanel &first = bar->AddPanel(sbrText, QStringLiteral("Ready"), sbrContents);
    StatusBarPanel &spring = bar->AddPanel(sbrText, QStringLiteral("Server"), sbrSpring);
    StatusBarPanel &last = bar->AddPanel(sbrText, QStringLiteral("Zone"), sbrNoAutoSize);
    last.setWidth(1500);
    window.show();
    DoEvents();
    EXPECT_EQ(shownLeftToRight(*bar), QStringList({"Ready", "Server", "Zone"}));
    EXPECT_GT(PixelsToTwips(bar->findChildren<QLabel *>().at(1)->width()), 9000 - first.Width() - 1500 - 600);

    // Changing how panels are sized leaves them where they are.
    spring.setAutoSize(sbrContents);
    first.setAutoSize(sbrSpring);
    first.setAutoSize(sbrContents);
    DoEvents();
    EXPECT_EQ(shownLeftToRight(*bar), QStringList({"Ready", "Server", "Zone"}));
    EXPECT_EQ(last.Width(), 1500);
}
