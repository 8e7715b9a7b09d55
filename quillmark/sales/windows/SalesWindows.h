#pragma once

// Registers how the windows of other subsystems reach the sales windows (ScheduleLinks): the
// goods and services catalogue, the sales list, the sale editor, the till reconciliation and the
// reports of the main window and the slot chooser; the catalogue, its search, the checkout, the
// invoice and the invoice wizard of the appointment editor.
void RegisterSalesWindows();
