#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

// Every message box of the program goes through here. Caption is always the program
// title, in every language; the buttons OK, Yes and No take the texts of the language shown.
// A box is modal and shown without waiting: what comes after it runs when it is closed, so
// that no nested event loop is needed (a browser has none to give). Tests answer the next
// boxes in advance and read what was shown.
class MessageBox
{
    Q_DECLARE_TR_FUNCTIONS(MessageBox)

public:
    enum class Icon
    {
        Critical,
        Information
    };
    enum Button
    {
        Ok = QMessageBox::Ok,
        Yes = QMessageBox::Yes,
        No = QMessageBox::No
    };

    struct Shown
    {
        Icon icon;
        QString text;
        QMessageBox::StandardButtons buttons;
        // Object names of the windows on screen when the box came up (tests check the order
        // in which start-up shows things).
        QStringList windowsOnScreen;
    };

    // The program's name.
    static QString title();

    // A user error: critical icon and a single OK button; `closed` runs once it is closed.
    static void critical(QWidget* parent, const QString& text, std::function<void()> closed = {});
    // A notice: information icon and a single OK button.
    static void information(QWidget* parent, const QString& text, std::function<void()> closed = {});
    // A question with the information icon and the buttons Yes and No; `answered` gets the
    // answer (No when the box is closed without one).
    static void question(QWidget* parent, const QString& text, std::function<void(Button)> answered);

    // Runs `then` once no box of ours is open: now, or when the last open one is closed.
    static void whenAllClosed(std::function<void()> then);

    // Tests: from now on no box is shown; each call is recorded and answered at once with
    // this button (Ok for the one-button boxes).
    static void setNextAnswer(Button answer);
    // Tests: show real boxes again and forget what was recorded.
    static void reset();
    static const QList<Shown>& shown();

private:
    static void show(QWidget* parent, Icon icon, const QString& text, QMessageBox::StandardButtons buttons,
                     std::function<void(Button)> answered);
};
