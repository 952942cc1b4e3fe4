#include "shell/app_caption.h"
