# Builds each pairing target of plot_pairing.cpp: "matched" must build, and
# each other must fail with its own diagnostic, not with any error at all.
# Run with -DBUILD=<build folder>.
cmake_minimum_required(VERSION 3.25)
set(pairings
  "matched|"
  "other_model|{aka 'const freevol::DiffusionPlot&'} from expression of type 'const boilmix::BubblePlot'"
  "other_library|conversion from 'PlotEntry<boilmix::BubblePlotTraits>' to non-scalar type 'PlotEntry<freevol::DiffusionPlotTraits>'"
  "shows_another_plot|cannot convert 'const boilmix::BubblePlotTraits::Plot' {aka 'const boilmix::BubblePlot'} to 'const freevol::DiffusionPlot&'")
set(failures "")
foreach(entry IN LISTS pairings)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 pairing)
  list(GET parts 1 expected)
  # The compiler's words in the C locale, with plain quotes.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${CMAKE_COMMAND} --build ${BUILD} --target plot_pairing_${pairing}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "")
    if(NOT result EQUAL 0)
      string(APPEND failures "${pairing}: does not build:\n${output}\n")
    endif()
  elseif(result EQUAL 0)
    string(APPEND failures "${pairing}: builds, and must not\n")
  else()
    string(FIND "${output}" "${expected}" at)
    if(at EQUAL -1)
      string(APPEND failures "${pairing}: fails without \"${expected}\":\n${output}\n")
    endif()
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every pairing but the matched one is refused by the compiler")
