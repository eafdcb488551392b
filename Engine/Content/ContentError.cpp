/*
 * Joins file, location and problem into the message before moving them into the members; an empty
 * location reads as "/".
 */
#include "Engine/Content/ContentError.h"

namespace Engine {

ContentError::ContentError(std::string inFile, std::string inLocation, std::string inProblem)
    : std::runtime_error(inFile + ": " + (inLocation.empty() ? std::string("/") : inLocation) + ": " +
                         inProblem),
      file(std::move(inFile)),
      location(std::move(inLocation)),
      problem(std::move(inProblem)) {}

}  // namespace Engine
