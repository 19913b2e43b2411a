#include "line_speed_search.h"

namespace filmdry {

}  // namespace filmdry
