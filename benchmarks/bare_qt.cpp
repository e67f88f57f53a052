// The yardstick for start-up: a bare Qt 6 Widgets program of the same shape as QZ Kelvarin
// and nothing else. A main window with a menu bar and a 530 x 530 client, titled like ours,
// and on first show a frameless modal 350 x 240 dialog, opened as ours opens its question
// dialog: a zero-timer after the window is shown, then open(). A press on the client brings a
// white page with one line of text to the front, as a tile brings the result page. No
// pictures, no fonts of its own, no settings, no lock. benchmarks/compare-startup.sh starts
// it alternately with the program and compares the two; built for the browser,
// benchmarks/compare-web.py does the same with the web pages.

#include "shell/ProgramInfo.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>

namespace {

const QString Title = ProgramInfo::name() + QStringLiteral(" v") + ProgramInfo::version();

// A page that says when it is pressed.
class PressablePage : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

signals:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent*) override { emit pressed(); }
};

class BareMainWindow : public QMainWindow
{
public:
    BareMainWindow()
        : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    {
        setWindowTitle(Title);
        // The same three menu-bar entries as the program, one item each.
        QMenuBar* bar = menuBar();
        bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"), this, &QWidget::close);
        bar->addMenu(QStringLiteral("&Help"))->addAction(QStringLiteral("&About Software"));
        bar->addAction(QStringLiteral("&Donate"));

        auto* client = new QStackedWidget(this);
        client->setFixedSize(530, 530);
        auto* grid = new PressablePage(client);
        auto* result =
            new QLabel(QStringLiteral("You will have good results in the task you take up."), client);
        result->setAutoFillBackground(true);
        result->setBackgroundRole(QPalette::Base);
        client->addWidget(grid);
        client->addWidget(result);
        connect(grid, &PressablePage::pressed, client,
                [client, result] { client->setCurrentWidget(result); });
        setCentralWidget(client);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMainWindow::showEvent(event);
        if (m_shown)
            return;
        m_shown = true;
        QTimer::singleShot(0, this, [this] {
            auto* dialog = new QDialog(this, Qt::Dialog | Qt::FramelessWindowHint);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setWindowTitle(Title);
            dialog->setFixedSize(350, 240);
            dialog->open();
        });
    }

private:
    bool m_shown = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    BareMainWindow window;
    // As a normal window, as the program shows its own: a browser would show it full screen.
    window.showNormal();
    return app.exec();
}

#include "bare_qt.moc"
