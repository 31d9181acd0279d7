#include "sacem/ui/Hrf2WindowParts.h"

#include "core/Database.h"
#include "core/Prompter.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace hrf2window {

QComboBox* importNumberField(Database& db, Prompter& prompter, QWidget* parent)
{
    auto* field = new QComboBox(parent);
    field->setEditable(true);
    field->setInsertPolicy(QComboBox::NoInsert);
    field->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,9}"_s), field));
    field->addItem(QString());
    try {
        QSqlQuery q = db.select(u"SELECT numimport FROM extimports ORDER BY numimport DESC"_s);
        while (q.next())
            field->addItem(q.value(0).toString());
    } catch (const DatabaseError& e) {
        prompter.error(e.message());
    }
    field->setCurrentIndex(0);
    return field;
}

bool readImportNumber(const QComboBox* field, Prompter& prompter, std::optional<int>& number)
{
    const QString text = field->currentText().trimmed();
    number.reset();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0) {
        prompter.error(u"Le numéro d'import doit être un nombre entier."_s);
        return false;
    }
    number = value;
    return true;
}

} // namespace hrf2window
