/*
 * Turns a grid cell into its reply. consult rejects cells off the grid, takes the answer number
 * from AnswerCycle, and fills a Consultation with that answer's text and verse reference. Both
 * tables are indexed by answer number minus one. QT_TRANSLATE_NOOP only marks the strings for
 * extraction under the Oracle context; tr translates them on each call, so the language installed
 * at that moment is the one returned.
 */
#include "oracle/Oracle.h"

namespace {

// Entry n - 1 holds answer n, so the order follows the answer numbers, not the verses.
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

bool isAnswerNumber(int n)
{
    return n >= 1 && n <= Oracle::AnswerCount;
}

} // namespace

std::optional<Consultation> Oracle::consult(int cell)
{
    if (!Cell::isValid(cell))
        return std::nullopt;
    const int answer = answerNumber(cell);
    // Cell 31: 31 mod 9 = 4 and AnswerCycle[4] = 4, which gives answer 4 on verse 4. Cells 29 and
    // 30 fall on verses 2 and 3, and both give answer 3.
    return Consultation{cell, answer, Cell::verseNumber(cell), answerText(answer), verseReference(answer)};
}

QString Oracle::answerText(int answerNumber)
{
    // Any number outside 1..8, 0 included, yields an empty string instead of an index off the
    // table.
    return isAnswerNumber(answerNumber) ? tr(AnswerTexts[std::size_t(answerNumber - 1)]) : QString();
}

QString Oracle::verseReference(int answerNumber)
{
    return isAnswerNumber(answerNumber) ? tr(VerseReferences[std::size_t(answerNumber - 1)]) : QString();
}
