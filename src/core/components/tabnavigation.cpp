/*
 * Walks the window's widget tree once and turns off Tab handling in item views and text editors;
 * those added later are not covered.
 */
#include "tabnavigation.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTextEdit>

void LetTabReachEveryControl(QWidget *window)
{
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        view->setTabKeyNavigation(false);
    for (QTextEdit *memo : window->findChildren<QTextEdit *>())
        memo->setTabChangesFocus(true);
    for (QPlainTextEdit *memo : window->findChildren<QPlainTextEdit *>())
        memo->setTabChangesFocus(true);
}
