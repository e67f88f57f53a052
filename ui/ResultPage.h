#pragma once

#include "ui/Panel.h"

#include <memory>

struct Consultation;
class VerseCards;
struct Session;

namespace Ui {
class ResultPage;
}

// The main window's result page (fraResult): the verse card, question, answer and verse
// reference of one consultation, the Back button, the forum line and the promotion. show()
// fills it with a consultation; its links open their pages themselves. Ctrl+C or its context
// menu's Copy puts the result on the clipboard as text.
//
// Its form, ResultPage.ui, names the controls:
//   Label14                      the forum line, a link to the forum home page
//   lblLabel_0, _1, _2           the three headings
//   imgVeda                      the verse card (VerseCard)
//   resultBox                    a panel for screen readers, holding
//     lblLabel_5, _3, _4         captions of the three lines below
//     lblResult_0, _1, _2        the question, the answer and the verse reference
//     cmdBack                    Back, reported by backClicked()
//   fraFullBrand                 the promotion's frame, holding
//     lblFullBrand, lblCobrand   the two promotions, links (one shown at a time)
//   mnuCopy                      Copy, on Ctrl+C and in the page's context menu
class ResultPage : public Panel
{
    Q_OBJECT

public:
    // The cards come from `cards`, which the page tells the size it shows them at.
    ResultPage(Session& session, VerseCards& cards, QWidget* parent);
    ~ResultPage() override;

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
    void setUpPanels();
    void styleTexts();
    void setUpLinks();
    void setUpCopy();
    void showCopyMenu(const QPoint& at);
    void setQuestionLine(const QString& text);
    void setAnswerLine(const QString& text);
    void setVerseLine(const QString& text);
    void showCard(int verse);

    Session& m_session;
    VerseCards& m_cards;
    const std::unique_ptr<Ui::ResultPage> m_ui;
};
