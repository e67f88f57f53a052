#include "oracle/Oracle.h"

#include "oracle/Cell.h"

#include <QCoreApplication>
#include <limits>

namespace {

constexpr std::array<qint16, 9> AnswerCycle = {1, 2, 3, 3, 4, 5, 6, 7, 8};

const std::array<const char*, Oracle::AnswerCount> AnswerTexts = {
    QT_TRANSLATE_NOOP("Oracle", "You will have good results in the task you take up."),
    QT_TRANSLATE_NOOP("Oracle", "You are worried about your welfare. Go ahead and do not worry."),
    QT_TRANSLATE_NOOP("Oracle", "You will not achieve success in your work. You may have to face failure."),
    QT_TRANSLATE_NOOP("Oracle", "The result will be excellent. You will achieve great success."),
    QT_TRANSLATE_NOOP("Oracle", "Result will be fruitful."),
    QT_TRANSLATE_NOOP("Oracle", "This is not a good sign. Think before you take a step."),
    QT_TRANSLATE_NOOP("Oracle", "The result will be auspicious."),
    QT_TRANSLATE_NOOP(
        "Oracle",
        "There is some doubt in completion of this task. Have faith in God and everything will be fine."),
};

const std::array<const char*, Oracle::AnswerCount> VerseReferences = {
    QT_TRANSLATE_NOOP("Oracle", "In Sita's worship of Gauri (Balakanda: 235.4.a)"),
    QT_TRANSLATE_NOOP("Oracle", "When Hanuman enters Lanka (Sundarakanda: 4.1.a)"),
    QT_TRANSLATE_NOOP("Oracle", "In communion (Satsangavarna) (Balakanda: 6.3.b)"),
    QT_TRANSLATE_NOOP("Oracle", "The holy company of the saints (Balakanda 1.4.a)"),
    QT_TRANSLATE_NOOP("Oracle", "This alludes to Hanuman's entry into Lanka (Sundarakanda: 4.1.a)"),
    QT_TRANSLATE_NOOP("Oracle", "Mandodari bewailing the death of Ravana (Lankakanda: 103.4.a)"),
    QT_TRANSLATE_NOOP("Oracle", "Guru 's blessing of Rama and Lakshamana (Balakanda: 236.2.b)"),
    QT_TRANSLATE_NOOP("Oracle", "In the conversation between Shiva and Parvati (BalaKanda: 51.4.a)"),
};

} // namespace

Oracle::Oracle(const VerseCardList& cards) : m_cards(cards) {}

void Oracle::rebuildTables()
{
    for (int i = 0; i < Cell::Count; ++i)
        m_answerNumbers[static_cast<std::size_t>(i)] = AnswerCycle[static_cast<std::size_t>(i % 9)];
    for (std::size_t slot = 0; slot < AnswerTexts.size(); ++slot) {
        m_answerTexts[slot] = tr(AnswerTexts[slot]);
        m_verseReferences[slot] = tr(VerseReferences[slot]);
    }
}

// Slot of the text tables for a cell: answer number - 1, when both the cell and
// the slot lie inside their tables. Cell 225 reads the unwritten entry 0 and has none.
std::optional<int> Oracle::textSlot(int cellIndex) const
{
    if (cellIndex < 0 || cellIndex >= static_cast<int>(m_answerNumbers.size()))
        return std::nullopt;
    const int slot = m_answerNumbers[static_cast<std::size_t>(cellIndex)] - 1;
    if (slot < 0 || slot >= static_cast<int>(m_answerTexts.size()))
        return std::nullopt;
    return slot;
}

void Oracle::consult(qint16 cellIndex, const QString& question, ResultView& view)
{
    // The card position is cell + 1 in 16-bit arithmetic: 32767 has no successor.
    const bool hasCardPosition = cellIndex < std::numeric_limits<qint16>::max();
    // The card decodes on a worker thread while the texts are set and laid out; the view
    // shows nothing before all four are in place, so their order is not seen.
    if (hasCardPosition)
        m_cards.prepareCard(cellIndex + 1);

    rebuildTables();

    view.setQuestionLine(question);

    if (const auto slot = textSlot(cellIndex))
        view.setAnswerLine(m_answerTexts[static_cast<std::size_t>(*slot)]);
    if (const auto slot = textSlot(cellIndex))
        view.setVerseLine(m_verseReferences[static_cast<std::size_t>(*slot)]);

    if (hasCardPosition) {
        if (const auto card = m_cards.card(cellIndex + 1))
            view.setVerseCard(*card);
    }
}

QString Oracle::answerText(int answerNumber)
{
    if (answerNumber < 1 || answerNumber > AnswerCount)
        return {};
    return tr(AnswerTexts[static_cast<std::size_t>(answerNumber - 1)]);
}

QString Oracle::verseReference(int answerNumber)
{
    if (answerNumber < 1 || answerNumber > AnswerCount)
        return {};
    return tr(VerseReferences[static_cast<std::size_t>(answerNumber - 1)]);
}
