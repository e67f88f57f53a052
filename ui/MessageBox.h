#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

// Every message box of the program goes through here. Caption is always the program
// title, in every language; the buttons OK, Yes and No take the texts of the language shown.
// Tests answer the next box in advance and read what was shown.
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

    // A user error: critical icon and a single OK button.
    static void critical(QWidget* parent, const QString& text);
    // A notice: information icon and a single OK button.
    static void information(QWidget* parent, const QString& text);
    // A question with the information icon and the buttons Yes and No.
    static Button question(QWidget* parent, const QString& text);

    // Tests: from now on no box is shown; each call is recorded and answered with this
    // button (Ok for the one-button boxes).
    static void setNextAnswer(Button answer);
    // Tests: show real boxes again and forget what was recorded.
    static void reset();
    static const QList<Shown>& shown();

private:
    static Button show(QWidget* parent, Icon icon, const QString& text, QMessageBox::StandardButtons buttons);
};
