#pragma once

// Registers how the windows of other subsystems reach the sales windows (ScheduleLinks,
// NoteWindows): the goods and services catalogue, the sales list, the sale editor, the till
// reconciliation and the reports of the main window; the catalogue, its search, the checkout, the
// invoice and the invoice wizard of the appointment editor; and the sales list's sale editor and
// the sale editor's invoice wizard.
void RegisterSalesWindows();
