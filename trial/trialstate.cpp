/*
 * Gives the word the window's status field shows for each TrialStatus, one fixed Russian phrase
 * per phase.
 */
#include "trial/trialstate.h"

namespace voreravu {

QString statusText(TrialStatus status)
{
    switch (status) {
    case TrialStatus::NotLoaded:
        return QStringLiteral("статус");
    case TrialStatus::LoadingContent:
        return QStringLiteral("загрузка фона");
    case TrialStatus::ChoosingTicket:
        return QStringLiteral("загрузка билетов");
    case TrialStatus::ChoosingHash:
        return QStringLiteral("выбор хэша");
    case TrialStatus::Playing:
        return QStringLiteral("идёт игра");
    case TrialStatus::Notice:
        return QStringLiteral("оповещение");
    case TrialStatus::SecondBonus:
        return QStringLiteral("второй бонус");
    case TrialStatus::Stopping:
        return QStringLiteral("стопигра");
    case TrialStatus::GameOver:
        return QStringLiteral("игра окончена");
    case TrialStatus::Reviewing:
        return QStringLiteral("смотрим результаты");
    case TrialStatus::StartingNewGame:
        return QStringLiteral("запуск новой игры");
    }
    // Reached only for a value outside the enumerators, such as a cast integer, and then the
    // status field is left empty.
    return QString();
}

} // namespace voreravu
