/*
 * Builds both presets from the struct's defaults; the day-first one replaces only the date fields.
 */
#include "formatsettings.h"

FormatSettings FormatSettings::dayMonthYear()
{
    FormatSettings settings;
    settings.dateSeparator = u'.';
    settings.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    return settings;
}

FormatSettings ApplyFormatSettings()
{
    return FormatSettings{};
}
