#pragma once
#include <QByteArray>
#include <QList>

// The user's rating of each transition kind, kept in the setting "TransitionSettings", with a
// count derived from each rating, and the Spin kind's reduction factor. Kinds are the transition
// numbers, with Reveal and Slide written as 3 and 4 (as the preferences list shows them). A kind
// may occur more than once (Cover does in the defaults).
namespace TransitionManager {

// Parallel tables, one index per entry, in entry order.
inline QList<qint64> iType;
inline QList<qint64> iRating;
inline QList<qint64> iCount;
// The factor by which Spin reduces its faces: 0 until the first Spin, then 1 to 4. Not saved.
inline qint64 iSpinResize = 0;

// The count a rating gives (0 to 5); any other rating leaves the count as it is.
qint64 CountForRating(qint64 rating, qint64 current);

// Rebuilds the table: the defaults, then the stored setting over them. The k-th stored item of
// a kind goes to the k-th entry of that kind, so every entry of a repeated kind keeps its own
// rating; a stored kind with no such entry is appended.
void Load(const QByteArray& stored);
// The whole table in the setting's form: one "t" item per entry, each a list of "i" (the kind)
// and "r" (the rating).
QByteArray Save();
// Appends the default table and recomputes the counts.
void LoadDefaults();
// Recomputes every count from its rating.
void ResetCounts();
// The rating of the first entry of that kind; 0 when there is none.
qint64 Rating(qint64 kind);
// Sets the rating of the first entry of that kind, or appends an entry (count 0) when there is
// none. Counts are left to ResetCounts.
void SetRating(qint64 kind, qint64 rating);

}  // namespace TransitionManager
