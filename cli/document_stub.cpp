// Temporary: stands for the document library until it is merged.
#include "document.h"

namespace suite::document {

Texts Load(const Schema&, const std::string& path) { throw DocumentError(path + ": documents are not available yet"); }

void Save(const Schema&, const Texts&, const std::string& path)
{
    throw DocumentError(path + ": documents are not available yet");
}

}  // namespace suite::document
