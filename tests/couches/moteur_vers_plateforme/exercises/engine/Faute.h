#pragma once
#include <vector>
#include "platform/Form.h"
