#pragma once

/*
 * How a consultation flows through the core:
 *
 *   cell index (0..224, row-major over the 15 x 15 grid)
 *     -> answer-number table (cycle 1,2,3,3,4,5,6,7,8 over cell mod 9)
 *     -> answer text and verse reference of that answer number
 *     -> verse card at list position cell + 1 (VerseCardList)
 *     -> ResultView: picture, question line, answer line, verse line
 *
 * The question never influences the answer: the same cell always gives the same reply.
 */

#include "oracle/VerseCardList.h"

#include <QCoreApplication>
#include <QImage>
#include <QString>
#include <array>
#include <optional>

// The four elements of the result page that a consultation fills.
class ResultView
{
public:
    virtual ~ResultView() = default;
    virtual void setVerseCard(const QImage& card) = 0;
    virtual void setQuestionLine(const QString& text) = 0;
    virtual void setAnswerLine(const QString& text) = 0;
    virtual void setVerseLine(const QString& text) = 0;
};

class Oracle
{
    // The answers and references are shown in the language of the installed catalogue.
    Q_DECLARE_TR_FUNCTIONS(Oracle)

public:
    static constexpr int AnswerCount = 8;

    explicit Oracle(const VerseCardList& cards);

    // Fills the view for one cell. Each of the four steps stands alone: a step that cannot
    // be done (a cell outside the grid, no card at the position) leaves its element as it was.
    void consult(qint16 cellIndex, const QString& question, ResultView& view);

    // Texts of answer number n (1..8) in the language shown; empty outside.
    static QString answerText(int answerNumber);
    static QString verseReference(int answerNumber);

private:
    void rebuildTables();
    std::optional<int> textSlot(int cellIndex) const;

    const VerseCardList& m_cards;
    // 226 entries: the last one is never written and always reads 0.
    std::array<qint16, 226> m_answerNumbers{};
    std::array<QString, 9> m_answerTexts;
    std::array<QString, 9> m_verseReferences;
};
