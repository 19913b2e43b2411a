/*
 * Copies property values into a document's fields as text, so no digits change on the way.
 */
#include "field_texts.h"

namespace suite::data {

void AddFieldTexts(const Row& row, std::span<const FieldKey> keys, document::Texts& texts)
{
    for (const FieldKey& key : keys)
        if (const Value* value = row.Find(key.dataKey)) texts[std::string(key.documentKey)] = {value->text};
}

}  // namespace suite::data
