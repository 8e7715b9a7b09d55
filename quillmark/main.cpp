#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillmark"));
    QLabel window(QStringLiteral("Quillmark"));
    window.setObjectName(QStringLiteral("frmStart"));
    window.setWindowTitle(QStringLiteral("Quillmark"));
    window.resize(480, 240);
    window.show();
    return app.exec();
}
