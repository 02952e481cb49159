/*
 * Declares the target as a plain field but the weight as a property, so that a weight set through
 * the declaration passes SetWeight's clamp: 1.5 becomes 1.
 */
#include "engine/rendering/look_at_solver.h"

#include "engine/data/declaration.h"

namespace Engine {

const Declaration<LookAtSolver> LookAtSolver::declaration_ = Declaration<LookAtSolver>("LookAtSolver")
                                                                 .Field("target", &LookAtSolver::target_)
                                                                 .Property("weight", &LookAtSolver::weight, &LookAtSolver::SetWeight);

LookAtSolver::~LookAtSolver() = default;

}  // namespace Engine
