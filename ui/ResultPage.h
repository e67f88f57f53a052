#pragma once

#include "ui/Panel.h"

struct Consultation;
class VerseCards;

class LinkLabel;
class PushButton;
class QLabel;
class VerseCard;
struct Session;

// The main window's result page (fraResult): the verse card, question, answer and verse
// reference of one consultation, the Back button, the forum line and the promotion. show()
// fills it with a consultation; its links open their pages themselves. Ctrl+C or its context
// menu's Copy puts the result on the clipboard as text.
//
// Controls by name, and the members that hold them:
//   Label14                      m_forumLink       opens the forum home page
//   lblLabel_0, _1, _2                             the three headings
//   imgVeda                      m_verseCard
//   resultBox                                      a panel for screen readers, holding
//     lblLabel_5, _3, _4                           captions of the three lines below
//     lblResult_0, _1, _2        m_questionLine, m_answerLine, m_verseLine
//     cmdBack                    m_backButton      reported by backClicked()
//   fraFullBrand                                   the promotion's frame, holding
//   lblFullBrand, lblCobrand     m_fullBrandPromo, m_coBrandPromo (one shown at a time)
class ResultPage : public Panel
{
    Q_OBJECT

public:
    // The cards come from `cards`, which the page tells the size it shows them at.
    ResultPage(Session& session, VerseCards& cards, QWidget* parent);

    // Shows a consultation: the question asked, the answer, the verse reference and the card
    // of the verse, which screen readers read as its lines of text.
    void show(const QString& question, const Consultation& consultation);
    using QWidget::show;
    // The result as text: the question, the answer, the verse card's lines and the reference,
    // each on a line of its own; what Copy puts on the clipboard.
    QString resultText() const;
    void copyResult();
    // The page starts with the card of the first verse, which it reads only when it is
    // shown before any consultation has put a card there.
    void takeStartCardIfNoneSet();
    // Which of the two promotions is shown.
    void showFullBrand(bool fullBrand);
    void focusBackButton();
    // Draws the page once off screen, so that its first showing finds its texts laid out.
    void prepare();

signals:
    void backClicked();

private:
    LinkLabel* makePromo(QWidget* frame, const char* name, const QString& text);
    void setQuestionLine(const QString& text);
    void setAnswerLine(const QString& text);
    void setVerseLine(const QString& text);
    void showCard(int verse);

    Session& m_session;
    VerseCards& m_cards;
    LinkLabel* m_forumLink = nullptr;
    VerseCard* m_verseCard = nullptr;
    QLabel* m_questionLine = nullptr;
    QLabel* m_answerLine = nullptr;
    QLabel* m_verseLine = nullptr;
    PushButton* m_backButton = nullptr;
    LinkLabel* m_fullBrandPromo = nullptr;
    LinkLabel* m_coBrandPromo = nullptr;
};
