# The fuzz targets and the libraries each one exercises, joined by "+". Each
# target's inputs that ever failed are kept in regressions/<target>/, next to a
# small seed corpus in corpus/<target>/.
set(SUITE_FUZZ_TARGETS
  text_to_number:suite_core
  number_format:suite_core
  transfit_texts:transfit_model
  evaluate_data_set:transfit_model
  document_reader:transfit_model+boilmix_model+freevol_model+phimix_model+filmdry_model+suite_toml
  property_reader:suite_property_data
  csv_reader:solventsuite_parsers
  number_range:solventsuite_parsers
  setting:suite_setting+transfit_model+boilmix_model+freevol_model+phimix_model+filmdry_model
  fit_data_text:freevol_model
  drying_curve_text:filmdry_model
  helper_protocol:suite_fs_protocol
)
