# Tests of text gathering, label records, hiding and recolouring, pick lists
# and the pick-up and range controls (included by this folder's
# CMakeLists.txt).
kx_test(test_services_texts_picks
  SOURCES
    HideEntityTest.cpp
    PickUpCtrlTest.cpp
    PickUpManageTest.cpp
    TextDataTest.cpp
    TextManageTest.cpp
  DEPS kestrane kx_dxf kx_test_drawing)

# The pick-up control in kxcad: a module with a command that shows a dialog
# built around the controls, loaded in place of the product's module.
if(TARGET kxcad)
  add_library(kx_pickup_test_module MODULE PickUpTestModule.cpp)
  target_link_libraries(kx_pickup_test_module PRIVATE kx_build_flags kestrane)
  target_compile_definitions(kx_pickup_test_module PRIVATE
    KX_PICKUP_TEST_RESOURCES="${CMAKE_SOURCE_DIR}/tests/fixtures/services2/resources"
    KX_PRODUCT_RESOURCES="$<TARGET_FILE_DIR:kestrane>/resources")
  set_target_properties(kx_pickup_test_module PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  kx_test(test_services_pickup_kxcad SOURCES PickUpKxcadTest.cpp DEPS kx_ArxBaseLib kx_test_kxcad)
  add_dependencies(test_services_pickup_kxcad kxcad kestrane kx_pickup_test_module)
endif()
