#include "counter/ui/gzform.h"
