#pragma once

#include <QString>

// The elements of the report preview that speak the interface language, named as the preview's
// controls are.
enum class PreviewText
{
    ThumbnailsTab,    // first page of `Tabs`
    SearchResultsTab, // second page of `Tabs`
    GroupBox1,        // caption of the search box
    ZoomFit,
    ZoomToWidth,
    Zoom100,
    FirstPage,
    NextPage, // `nextPage`
    PreviousPage,
    LastPage,
    GotoPageButton,
    FindButton,
    PrintSetup,
    Print,
    SaveReport,
    LoadReport,
    ExitButtonHint,
    WindowCaption,
    ExitButtonCaption,
    CancelButton,
    CopyButton, // `copybutton`
    ZoomPickButton,
};

// The preview's texts per language. The language is the one of the settings file, read afresh at
// each preview, so the preview follows a language switch of the main window at once.
class PreviewTexts
{
public:
    // "TR", "AZ", "RU", "FA" or "AR" (trimmed, any letter case) select their texts; anything else,
    // "EN" and an empty value included, keeps English.
    explicit PreviewTexts(const QString &dilName);
    // [Prog] `Dil` of the settings file; no file or no value is English.
    static PreviewTexts fromSettingsFile(const QString &iniPath);

    QString code() const { return m_code; } // "EN", "TR", ...
    QString text(PreviewText element) const;
    // The window caption: "Report Preview : " + title for a titled report (the platform's own words
    // in every language), the localised caption for an untitled one.
    QString windowCaption(const QString &title) const;

private:
    QString m_code;
    int m_column = 0;
};
