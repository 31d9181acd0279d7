#pragma once

#include "catalogue/ContractParties.h"
#include "catalogue/ContractTemplate.h"

#include <QStringList>

// The placeholders of each contract document and their RTF values.
namespace contracts {

// The declaration form holds this many names of each kind.
inline constexpr int kDeclarationSlots = 16;

enum class Document { DeclarationForm, CoPublishing, AudiovisualAssignment, Assignment, PowerOfAttorney };

// The common placeholders, with the territory as this document words it
// when the work has none.
QList<contracttemplate::Value> commonValues(Document document, const WorkFields& work, const Parties& parties);

// The assignment contract's own; `fragmentation` is the text of the
// fragmentation clause template, used when the work asks for it.
QList<contracttemplate::Value> assignmentValues(const WorkFields& work, const Parties& parties,
                                                const QByteArray& fragmentation);

// The declaration form's numbered slots. `truncated` is set when some
// names did not fit in the slots.
QList<contracttemplate::Value> declarationValues(const Parties& parties, bool* truncated);

// The co-publishing contract's own, with the texts of the article 7 and 8
// templates; the line of "___COEDI___" is repeated through coPublishers().
QList<contracttemplate::Value> coPublishingValues(const Parties& parties, const QByteArray& article7,
                                                  const QByteArray& article8);
contracttemplate::RepeatedLine coPublishers(const Parties& parties);

} // namespace contracts
