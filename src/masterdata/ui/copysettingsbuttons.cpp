/*
 * Gives the close, save and help buttons of a dialog their pictures and hints, and wires close and
 * help. Save gets only its looks here; what it does is left to the dialog. Both connections have
 * the dialog as receiver, so they end with it.
 */
#include "copysettingsbuttons.h"

#include "buttonpicture.h"
#include "settingswindowcontext.h"
#include "stationsettings.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

void SetUpCopySettingsButtons(QDialog *dialog, SettingsWindowContext &context, QPushButton *close,
                              QPushButton *save, QPushButton *help, int helpTopic, QLabel *picture)
{
    const QString dil = context.settings.language.DilName;
    // Captures the language by reference, which holds because it is only called inside this
    // function.
    const auto look = [&](const char *image, QPushButton *button, const char *hint) {
        SetButtonPicture(ButtonPicture::named(QLatin1String(image)), button);
        SetButtonHint(ButtonPicture::named(QLatin1String(image)), button, QLatin1String(hint), false, dil);
    };
    look("imgVaz", close, "k");
    look("imgSave", save, "S");
    look("ImageHelp", help, "Help");
    picture->setPixmap(ButtonPicture::action(QStringLiteral("transfer")).icon().pixmap(96, 96));
    help->setEnabled(bool(context.help));
    // The context is captured by reference and must live as long as the dialog. The help function
    // is tested again at the click, since the button state was set only once.
    QObject::connect(help, &QPushButton::clicked, dialog, [&context, helpTopic] {
        if (context.help)
            context.help(helpTopic);
    });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
}
