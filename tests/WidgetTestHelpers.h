#pragma once

#include "shell/Session.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <memory>

// Shared fixtures of the widget tests.
namespace TestHelpers {

// A program-wide state whose links are recorded instead of opened: the windows' Session, or
// the whole AppContext of app/ (AppTestHelpers.h).
template <typename Context> struct Recording
{
    std::unique_ptr<Context> context = std::make_unique<Context>();
    std::shared_ptr<QList<QUrl>> opened = std::make_shared<QList<QUrl>>();

    Recording()
    {
        auto sink = opened;
        context->links = LinkLauncher([sink](const QUrl& url) {
            sink->append(url);
            return true;
        });
    }
    QStringList openedAddresses() const
    {
        QStringList result;
        for (const QUrl& url : *opened)
            result.append(url.toString(QUrl::FullyEncoded));
        return result;
    }
};

using RecordingSession = Recording<Session>;

namespace Detail {

inline QString describe(const QWidget* widget)
{
    return QStringLiteral("'%1' (%2)")
        .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

inline QWidget* visibleModal()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// Ends a modal widget so that the exec() waiting on it returns and the test goes on.
inline void endModal(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->done(QDialog::Rejected);
    else
        modal->hide();
}

// The test function and data row running now: a watcher's failures belong to the row it
// was made in.
inline QByteArray currentTest()
{
    const char* function = QTest::currentTestFunction();
    const char* tag = QTest::currentDataTag();
    return QByteArray(function ? function : "") + '/' + QByteArray(tag ? tag : "");
}

// Watches for a modal widget on behalf of whenModalAppears. Owned by the application object,
// so it never outlives it, and deletes itself once its work is done. Time is real time.
class ModalWatcher : public QObject
{
public:
    ModalWatcher(std::function<void(QWidget*)> action, int timeoutMs)
        : QObject(QCoreApplication::instance()), m_action(std::move(action)), m_timeoutMs(timeoutMs),
          m_deadline(timeoutMs), m_test(currentTest())
    {
        waiting().append(this);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer.start();
    }
    ~ModalWatcher() override { waiting().removeAll(this); }

private:
    enum class Phase
    {
        Waiting,  // for the modal to appear
        Answered, // the action ran: for the modal to close
        Guarding, // the wait ended with nothing: for a modal that opens too late
    };

    // Watchers still waiting, oldest first: a modal goes to the oldest one.
    static QList<ModalWatcher*>& waiting()
    {
        static QList<ModalWatcher*> list;
        return list;
    }
    // Modals whose action has run and that are still open: no other watcher takes them.
    static QList<QPointer<QWidget>>& answered()
    {
        static QList<QPointer<QWidget>> list;
        return list;
    }
    static bool isAnswered(QWidget* modal) { return answered().contains(QPointer<QWidget>(modal)); }

    void finish()
    {
        m_timer.stop();
        waiting().removeAll(this);
        answered().removeAll(m_modal);
        deleteLater();
    }

    void fail(const QString& message)
    {
        QTest::qFail(qPrintable(QStringLiteral("whenModalAppears: ") + message), __FILE__, __LINE__);
    }

    void tick()
    {
        // The action may hold references to the locals of the test that made this watcher:
        // it never runs once that test row has ended.
        if (m_phase != Phase::Answered && currentTest() != m_test) {
            finish();
            return;
        }
        switch (m_phase) {
        case Phase::Waiting:
            if (QWidget* modal = visibleModal(); modal && !isAnswered(modal) && waiting().first() == this) {
                m_phase = Phase::Answered;
                m_modal = modal;
                waiting().removeAll(this);
                answered().append(m_modal);
                m_answeredAt.start();
                m_action(modal);
                // A check that failed inside the action leaves the modal open: end it now.
                if (m_modal && m_modal->isVisible() && QTest::currentTestFailed())
                    endModal(m_modal);
                if (!m_modal || !m_modal->isVisible())
                    finish();
            } else if (m_deadline.hasExpired()) {
                // Nothing came in time; that alone is no failure (a test may wait for nothing).
                m_phase = Phase::Guarding;
                waiting().removeAll(this);
            }
            break;
        case Phase::Answered:
            if (!m_modal || !m_modal->isVisible()) {
                finish();
            } else if (m_answeredAt.hasExpired(m_timeoutMs)) {
                fail(QStringLiteral("%1 was still open %2 ms after the action ran; closed it")
                         .arg(describe(m_modal))
                         .arg(m_timeoutMs));
                endModal(m_modal);
                finish();
            }
            break;
        case Phase::Guarding: {
            // Ends with the test row (above), or when a newer watcher takes over.
            if (!waiting().isEmpty()) {
                finish();
                break;
            }
            QWidget* modal = visibleModal();
            if (!modal || isAnswered(modal)) {
                m_lateModal = nullptr;
            } else if (modal != m_lateModal) {
                m_lateModal = modal;
                m_lateSince.start();
            } else if (m_lateSince.hasExpired(m_timeoutMs)) {
                // Nothing answers it: exec() would wait for ever.
                fail(QStringLiteral("%1 opened after the %2 ms wait had ended and nothing answered it "
                                    "for %2 ms more; closed it")
                         .arg(describe(modal))
                         .arg(m_timeoutMs));
                endModal(modal);
                finish();
            }
            break;
        }
        }
    }

    std::function<void(QWidget*)> m_action;
    int m_timeoutMs;
    QDeadlineTimer m_deadline;
    QByteArray m_test;
    QTimer m_timer{this};
    Phase m_phase = Phase::Waiting;
    QPointer<QWidget> m_modal;
    QElapsedTimer m_answeredAt;
    QPointer<QWidget> m_lateModal;
    QElapsedTimer m_lateSince;
};

} // namespace Detail

// Runs the action on the next modal widget that appears (a dialog's exec() blocks the test,
// so the answer must be scheduled before it opens); with several watchers waiting, the one
// made first takes it. The action runs only within the test row that asked for it, so it may
// refer to that test's locals. Stops waiting after timeoutMs of real time; a test that must
// see no modal at all uses modalsOpenedWithin instead. Never leaves a test hanging in exec():
// a modal still open timeoutMs after the action ran, or one that opens after the wait ended
// and stays unanswered for timeoutMs, fails the test with a message naming it and is closed.
inline void whenModalAppears(std::function<void(QWidget*)> action, int timeoutMs = 5000)
{
    new Detail::ModalWatcher(std::move(action), timeoutMs);
}

// Answers the question dialog as soon as it opens: the question typed, then OK clicked.
inline void answerQuestionDialog(const QString& question = QStringLiteral("Will it rain?"))
{
    whenModalAppears([question](QWidget* modal) {
        QCOMPARE(modal->objectName(), QStringLiteral("frmAtFirst"));
        modal->findChild<QLineEdit*>(QStringLiteral("txtQuestion"))->setText(question);
        QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
}

// Runs the trigger (if any), then waits waitMs of real time while watching for modal widgets.
// Returns an empty string when none opened, otherwise what opened and when; each one is closed
// at once, so an exec() started by the trigger cannot hold the test. Use it as
//     QCOMPARE(modalsOpenedWithin(1000, [&] { QTest::keyClick(...); }), QString());
inline QString modalsOpenedWithin(int waitMs, const std::function<void()>& trigger = {})
{
    QStringList opened;
    QElapsedTimer clock;
    clock.start();
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&opened, &clock] {
        if (QWidget* modal = Detail::visibleModal()) {
            opened.append(QStringLiteral("%1 after %2 ms").arg(Detail::describe(modal)).arg(clock.elapsed()));
            Detail::endModal(modal);
        }
    });
    watch.start();
    if (trigger)
        trigger();
    QTest::qWait(waitMs);
    watch.stop();
    if (QWidget* modal = Detail::visibleModal()) {
        opened.append(QStringLiteral("%1 after %2 ms").arg(Detail::describe(modal)).arg(clock.elapsed()));
        Detail::endModal(modal);
    }
    return opened.join(QStringLiteral("; "));
}

// A catalogue that marks every text it is asked for: a text shown unmarked never went
// through translation.
class MarkingTranslator : public QTranslator
{
public:
    MarkingTranslator() { QCoreApplication::installTranslator(this); }
    ~MarkingTranslator() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override
    {
        using namespace Qt::StringLiterals;
        return u"\u00AB"_s + QString::fromUtf8(source) + u"\u00BB"_s;
    }
};

inline bool isMarked(const QString& text)
{
    return text.startsWith(u'\u00AB') && text.endsWith(u'\u00BB');
}

// Shows a dialog without waiting for it and puts the keyboard focus where it opens.
inline bool showAndActivate(QWidget& dialog)
{
    dialog.show();
    dialog.activateWindow();
    return QTest::qWaitForWindowActive(&dialog);
}

// Closes every top-level window still open; returns the names of those that were visible.
inline QStringList closeLeftoverWindows()
{
    QStringList left;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && !widget->inherits("QMenu")) {
            left.append(widget->objectName());
            widget->close();
        }
    }
    return left;
}

} // namespace TestHelpers
