#pragma once

#include "quillmark/schedule/ScheduleView.h"

#include <functional>
#include <memory>

// A schedule standing for the main window, registered while it lives: it shows `day` and records
// what is asked of it.
class FakeSchedule : public ScheduleView
{
public:
    FakeSchedule() { m_before = SetScheduleView([this] { return this; }); }
    ~FakeSchedule() override { SetScheduleView(std::move(m_before)); }

    QDate day;
    int redraws = 0;          // Redraw and ReloadResources
    int settingsApplied = 0;  // ApplySettings
    std::function<void()> onReplyCheck;

    bool IsShown() const override { return true; }
    QDate ShownDay() const override { return day; }
    void ShowDay(const QDate &d, bool) override { day = d; }
    void Redraw(bool) override { ++redraws; }
    void ReloadResources() override { ++redraws; }
    void Repaint() override {}
    void ApplySettings() override { ++settingsApplied; }
    std::shared_ptr<ClsResourseS> Resources() const override { return {}; }
    bool WeekView() const override { return false; }
    void SetWeekView(bool) override {}
    int WeekViewResource() const override { return -1; }
    void MarkNextCustomer(bool) override {}
    int BoxOf(const QString &, bool) const override { return 0; }
    void SelectBox(int) override {}
    void OpenBox(int) override {}
    void CheckSMSReplies() override
    {
        if (onReplyCheck)
            onReplyCheck();
    }

private:
    ScheduleViewSource m_before;
};
