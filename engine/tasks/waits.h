#pragma once

// Every wait a task or routine can await.
#include "engine/tasks/condition_wait.h"
#include "engine/tasks/delay_wait.h"
#include "engine/tasks/frame_wait.h"
#include "engine/tasks/operation_wait.h"
