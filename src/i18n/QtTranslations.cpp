// One translator of Qt's own texts, owned by the application object and
// replaced at every change of the interface language.

#include "i18n/QtTranslations.h"

#include "i18n/Languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

QPointer<QTranslator> g_qtTranslator; // goes null with the application object

} // namespace

bool UseQtTranslations(int i)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
    }
    auto* translator = new QTranslator(application);
    const QLocale locale(QString::fromLatin1(LanguageLocale(i)));
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    g_qtTranslator = translator;
    QCoreApplication::installTranslator(translator);
    return true;
}
