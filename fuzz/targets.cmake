# The fuzz targets and the model library each one exercises. Each target's
# inputs that ever failed are kept in regressions/<target>/, next to a small
# seed corpus in corpus/<target>/.
set(SUITE_FUZZ_TARGETS
  text_to_number:suite_core
  number_format:suite_core
  transfit_texts:transfit_model
  evaluate_data_set:transfit_model
)
