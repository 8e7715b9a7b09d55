#pragma once

#include <QApplication>

class VbError;

// The application object of the programs with windows. It delivers events as QApplication does,
// and a VB run-time error that escapes an event handler (a click, a key, a timer, a paint) ends
// that handler only: the error is shown as the run time shows it ("Run-time error '13':", a blank
// line, "Type mismatch"), written to the log, and the program goes on with its windows as they
// are. A Transaction the handler had open rolls back as the error leaves it; writes made before
// stay. Every other exception is a fault of the program and is not caught here.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // The message of a run-time error as the run time shows it.
    static QString RunTimeErrorMessage(const VbError &error);
};
