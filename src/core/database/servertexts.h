#pragma once

#include <QString>

// What the operator is told when the database server cannot be reached (it restarted, the
// network dropped, it does not answer): in the interface language `dilName` ("TR", "EN", "AZ",
// "RU", "AR", "FA"); any other code gives the English text.
QString ServerNotReachableText(const QString &dilName);
